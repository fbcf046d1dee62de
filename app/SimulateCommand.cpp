/*
 * Runs the game in a fixed-step loop and turns the tallies it leaves behind into a report, as text
 * or JSON. RunSimulate opens a Session, enters the scene, then repeats tick, save check and timed
 * actions; at the end it copies the counters of BoardStats, LuckyDrawStats, the sandbox's cash
 * service and CoinCtrl into a SimulateReport. SimulateText and SimulateJson work from that
 * finished report alone, so they need no session.
 */
#include "app/SimulateCommand.h"

#include <chrono>
#include <fstream>
#include <string>

#include "app/ButtonPress.h"
#include "app/DebugRequests.h"
#include "app/FrameTimeHistogram.h"
#include "app/LuckyDrawPlayer.h"
#include "app/PointerDrag.h"
#include "app/SceneEntry.h"
#include "app/Session.h"
#include "app/SimulatedPlayer.h"
#include "app/StopSignal.h"
#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ui/AtlasIndex.h"
#include "luckydraw/LuckyDrawStats.h"
#include "platform/JsonWriter.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kProgressEvery = 60;  // seconds of game time between progress lines

// Walks the runtime's whole object list, so it is kept for progress lines and the final report. A
// piece that has died or is marked for destruction can still be in the list and is passed over.
int64_t PiecesOnBoard() {
    int64_t n = 0;
    for (engine::GameObject* go : engine::Runtime::Current().AllObjects())
        if (auto* coin = go->GetComponent<CoinEffect>(); coin && !coin->IsDied() && !go->destroyRequested()) ++n;
    return n;
}

// "presses: NAME at T s, ..." when presses were asked for.
std::string PressesLine(const SimulateReport& r) {
    // Unset means no presses were asked for, and the line is left out; set but empty means none of
    // them ran, which prints "none".
    if (!r.presses) return "";
    std::string text;
    for (const SimulatePress& p : *r.presses) {
        char at[64];
        std::snprintf(at, sizeof at, " at %.2f s", p.time);
        if (!text.empty()) text += ", ";
        text += p.name;
        text += at;
    }
    return "presses:              " + (text.empty() ? std::string("none") : text) + "\n";
}

}  // namespace

SimulateReport RunSimulate(const SimulateOptions& options, std::FILE* progress) {
    using Clock = std::chrono::steady_clock;
    // Declared first so that it is destroyed last: the runtime, the cash service and the sandbox
    // pointer given to the debug actions below belong to it.
    Session session({.dataDir = options.dataDir,
                     .seed = options.seed,
                     .clocks = Session::Clocks::GameTime,
                     .sandboxFile = options.sandboxFile});
    engine::Runtime& runtime = session.runtime();
    // The sprites' names and sizes, so the layout is the window's (images sized to their sprites).
    engine::AtlasIndex::LoadAll();
    RegisterGameScenes(runtime);
    // Set before the scene is entered, so the flag already holds while the board starts up.
    BoardStats::Get().tracePieces = options.piecesFile.has_value();

    SimulateReport report;
    report.seconds = options.seconds;
    report.seed = options.seed;
    // Rounded to the nearest frame, since kFrame as a float is slightly over 1/60: 60 s divides to
    // about 3599.9998, which plain truncation would make 3599 frames instead of 3600.
    const int64_t frames = static_cast<int64_t>(options.seconds / kFrame + 0.5);
    int64_t entryFrames = 0;
    // The loop below starts counting at entryFrames, so start-up is part of the requested time: if
    // entry took 90 of 3600 frames, 3510 remain. On an error the report carries just the seconds,
    // the seed and the message.
    report.startupError = EnterScene(runtime, options.scene, kFrame, entryFrames);
    if (!report.startupError.empty()) return report;
    const sandbox::CashServiceSandbox& service = session.sandbox().cashService();
    // Baselines for ldCash and ldCoins, which are reported as differences: 120 coins here and 150
    // at the end give 30.
    const double cashAtEntry = service.cash();
    const int coinsAtEntry = service.coin();
    FrameTimeHistogram frameMs;
    // A scripted run drives the panels itself; an unscripted one plays on past them.
    const bool scripted = !options.presses.empty() || !options.drags.empty() || !options.debugRequests.empty();
    runtime.AddSystem(std::make_unique<SimulatedPlayer>(
        options.tapRate, scripted ? SimulatedPlayer::PopUps::Leave : SimulatedPlayer::PopUps::Close));
    TimedActions actions;
    // Actions with equal times run in the order they were added, so a debug request goes before a
    // press, and a press before a drag.
    AddDebugActions(actions, options.debugRequests, {.sandbox = &session.sandbox()}, progress);
    AddPresses(actions, options.presses, options.seconds);
    AddDrags(actions, options.drags, options.seconds, kFrame);
    LuckyDrawPlayer luckyDrawPlayer;
    double nextProgress = kProgressEvery;
    // Started after entry, so wallSeconds leaves out loading and the entry frames, though
    // report.frames includes the latter.
    const auto begin = Clock::now();
    int64_t played = entryFrames;
    for (; played < frames; ++played) {
        // Looked at between frames, so a stop never cuts a tick short; the break still leads to
        // the tallies below.
        if (StopSignal::Received()) {
            report.stoppedBySignal = StopSignal::Received();
            break;
        }
        const auto frameStart = Clock::now();
        luckyDrawPlayer.BeforeFrame(kFrame);
        runtime.Tick(kFrame);
        // Checked before the timed actions, so none of them runs after a frame that failed to
        // save. Returning here skips the tallies, which keep their defaults.
        if (report.saveError = session.SaveError(); !report.saveError.empty()) return report;
        // Timed actions and progress output stay out of the frame times.
        frameMs.Add(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        // Multiplied from the frame count, not summed, so rounding does not pile up; the frame
        // with index 59 ends at about 1 s.
        const double seconds = static_cast<double>(played + 1) * kFrame;
        if (auto error = actions.RunDue(seconds)) {
            report.actionError = *error;
            // The break skips the loop's own increment, and this frame was already played, so it
            // is counted here.
            ++played;
            break;
        }
        if (progress && options.seconds > kProgressEvery && seconds + 1e-6 >= nextProgress) {
            std::fprintf(progress, "simulate: %.0f of %.0f s, %lld pieces on the board, %.2f ms per frame\n", seconds,
                         options.seconds, static_cast<long long>(PiecesOnBoard()), frameMs.Percentile(0.5));
            std::fflush(progress);
            nextProgress += kProgressEvery;
        }
    }
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    report.frames = played;
    if (!options.presses.empty()) {
        // Set even if no press came due, which keeps "none ran" apart from "none asked for". The
        // done list can hold other timed actions too, hence the filter by kind.
        report.presses.emplace();
        for (const TimedActions::Done& done : actions.done())
            if (done.kind == "press") report.presses->push_back({done.label, done.time});
    }
    const BoardStats& stats = BoardStats::Get();
    report.piecesRestored = stats.restored;
    report.taps = stats.taps;
    report.dropped = stats.dropped;
    report.popped = stats.popped;
    report.collectedBox = stats.collectedBox;
    report.collectedLedge = stats.collectedLedge;
    report.lostSides = stats.lostSides;
    report.rewardsQueued = stats.rewardsQueued;
    report.spins = stats.spins;
    report.prizes = stats.prizes;
    report.courtClearTimes = stats.courtClearTimes;
    report.fruitsCollected = stats.fruitsCollected;
    report.superShakes = stats.superShakes;
    report.courtClears = stats.courtClears;
    report.levelUps = stats.levelUps;
    report.freeCoins = stats.freeCoins;
    const LuckyDrawStats& luckyDraw = LuckyDrawStats::Get();
    report.ldWheelSpins = luckyDraw.wheelSpins;
    report.ldSlotPlays = luckyDraw.slotPlays;
    report.ldScratchCards = luckyDraw.scratchCards;
    report.ldPrizes = luckyDraw.prizes;
    report.ldCash = service.cash() - cashAtEntry;
    report.ldCoins = service.coin() - coinsAtEntry;
    report.piecesOnBoard = PiecesOnBoard();
    // Without a CoinCtrl the balance, level and slot chances stay 0.
    if (const CoinCtrl* coins = CoinCtrl::sInstance) {
        report.coins = coins->curCoinAmount;
        report.level = coins->userLevel;
        report.slotChances = coins->lhjCanPlayCount;
    }
    report.frameMsMedian = frameMs.Percentile(0.5);
    report.frameMsP99 = frameMs.Percentile(0.99);
    if (options.piecesFile) {
        // A copy, because pieces still on the board get the end of the run as their leaving time.
        // That end comes from the frames played: a run stopped after 600 frames uses about 10 s,
        // whatever length was asked for.
        std::vector<PieceTrace> traces = stats.pieces;
        const double end = static_cast<double>(played) * kFrame;
        for (PieceTrace& t : traces)
            if (t.exit == PieceExit::Board) t.left = end;
        std::ofstream out(*options.piecesFile, std::ios::binary | std::ios::trunc);
        out << PieceTracesCsv(traces);
        // Closing flushes the buffer, so the test after it catches a write that failed late, such
        // as on a full disk, as well as a file that did not open.
        out.close();
        if (!out) report.piecesError = "cannot write the piece traces to " + options.piecesFile->string();
    }
    return report;
}

// Labels are padded to 22 columns so the values line up. The error strings, the stopping signal
// and the court clear times are not part of the text.
std::string SimulateText(const SimulateReport& r) {
    auto line = [](const char* label, const std::string& value) { return std::string(label) + value + "\n"; };
    auto n = [](int64_t v) { return std::to_string(v); };
    char ms[64];
    std::snprintf(ms, sizeof ms, "%.3f median, %.3f 99th percentile", r.frameMsMedian, r.frameMsP99);
    // The map iterates by ascending ID, so two of ID 3 and one of ID 7 read "3: 2, 7: 1"; an empty
    // map reads "none".
    auto byID = [&n](const std::map<int, int64_t>& counts) {
        std::string text;
        for (const auto& [id, count] : counts) text += (text.empty() ? "" : ", ") + std::to_string(id) + ": " + n(count);
        return text.empty() ? std::string("none") : text;
    };
    const std::string prizes = byID(r.prizes);
    char ldCash[64];
    std::snprintf(ldCash, sizeof ldCash, "%.2f", r.ldCash);
    char played[96];
    std::snprintf(played, sizeof played, "%.0f s of game time in %.1f s (seed %llu)", r.seconds, r.wallSeconds,
                  static_cast<unsigned long long>(r.seed));
    return line("played:               ", played) + line("frames:               ", n(r.frames)) +
           line("taps:                 ", n(r.taps)) + line("dropped by taps:      ", n(r.dropped)) +
           line("popped:               ", n(r.popped)) + line("collected in the box: ", n(r.collectedBox)) +
           line("collected over ledge: ", n(r.collectedLedge)) + line("lost at the sides:    ", n(r.lostSides)) +
           line("pieces restored:      ", n(r.piecesRestored)) + line("pieces on the board:  ", n(r.piecesOnBoard)) + line("coin balance:         ", n(r.coins)) +
           line("level:                ", n(r.level)) + line("slot chances:         ", n(r.slotChances)) +
           line("reward IDs queued:    ", n(r.rewardsQueued)) + line("slot spins:           ", n(r.spins)) +
           line("prizes by ID:         ", prizes) + line("fruits collected:     ", n(r.fruitsCollected)) +
           line("super shakes:         ", n(r.superShakes)) + line("court clears:         ", n(r.courtClears)) +
           line("level-ups:            ", n(r.levelUps)) + line("free coins:           ", n(r.freeCoins)) +
           line("lucky wheel spins:    ", n(r.ldWheelSpins)) + line("lucky slot plays:     ", n(r.ldSlotPlays)) +
           line("lucky scratch cards:  ", n(r.ldScratchCards)) +
           line("lucky prizes by ID:   ", byID(r.ldPrizes)) + line("service cash:         ", ldCash) +
           line("service coins:        ", n(r.ldCoins)) + line("ms per frame:         ", ms) + PressesLine(r);
}

std::string SimulateJson(const SimulateReport& r) {
    platform::JsonWriter w;
    w.BeginObject();
    w.Key("seconds").Double(r.seconds);
    w.Key("seed").Int(static_cast<int64_t>(r.seed));
    w.Key("frames").Int(r.frames);
    w.Key("wall_seconds").Double(r.wallSeconds);
    w.Key("taps").Int(r.taps);
    w.Key("dropped").Int(r.dropped);
    w.Key("popped").Int(r.popped);
    w.Key("collected_box").Int(r.collectedBox);
    w.Key("collected_ledge").Int(r.collectedLedge);
    w.Key("lost_sides").Int(r.lostSides);
    w.Key("pieces_restored").Int(r.piecesRestored);
    w.Key("pieces_on_board").Int(r.piecesOnBoard);
    w.Key("coins").Int(r.coins);
    w.Key("level").Int(r.level);
    w.Key("slot_chances").Int(r.slotChances);
    w.Key("rewards_queued").Int(r.rewardsQueued);
    w.Key("spins").Int(r.spins);
    w.Key("prizes").BeginObject();
    // JSON object keys must be strings, hence the conversion of the IDs.
    for (const auto& [id, count] : r.prizes) w.Key(std::to_string(id)).Int(count);
    w.EndObject();
    w.Key("court_clear_times").BeginArray();
    // One [begin, end] pair per clear, with -1 as the end of one still running when play stopped.
    for (const auto& [begin, end] : r.courtClearTimes) {
        w.BeginArray();
        w.Double(begin);
        w.Double(end);
        w.EndArray();
    }
    w.EndArray();
    w.Key("fruits_collected").Int(r.fruitsCollected);
    w.Key("super_shakes").Int(r.superShakes);
    w.Key("court_clears").Int(r.courtClears);
    w.Key("level_ups").Int(r.levelUps);
    w.Key("free_coins").Int(r.freeCoins);
    w.Key("ld_wheel_spins").Int(r.ldWheelSpins);
    w.Key("ld_slot_plays").Int(r.ldSlotPlays);
    w.Key("ld_scratch_cards").Int(r.ldScratchCards);
    w.Key("ld_prizes").BeginObject();
    for (const auto& [id, count] : r.ldPrizes) w.Key(std::to_string(id)).Int(count);
    w.EndObject();
    w.Key("ld_cash").Double(r.ldCash);
    w.Key("ld_coins").Int(r.ldCoins);
    w.Key("frame_ms_median").Double(r.frameMsMedian);
    w.Key("frame_ms_p99").Double(r.frameMsP99);
    // The key is left out when no presses were asked for, and holds an empty array when none ran.
    if (r.presses) {
        w.Key("presses").BeginArray();
        for (const SimulatePress& p : *r.presses) {
            w.BeginObject();
            w.Key("name").String(p.name);
            w.Key("time").Double(p.time);
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndObject();
    return w.Text() + "\n";
}
