/*
 * Runs whole headless simulations through RunSimulate and checks the SimulateReport they return,
 * the JSON made from it and the files left in the data directory. Options choose the seed, the
 * length, the taps and any scripted presses or drags, so a test steers a run without touching the
 * game's objects. A data directory carries state from one run to the next: tests that compare runs
 * give each its own, and tests about continuing reuse one. Problems come back as text in the
 * report's error fields, which is why these are checked before the numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SimulateCommand.h"
#include "economy/PieceTrace.h"
#include "engine/Jobs.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "platform/Json.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

// The report without the fields that vary from run to run.
SimulateReport Reproducible(SimulateReport r) {
    // These three are measured in real time and differ between equal runs. The report is a copy,
    // so the caller's keeps its timings.
    r.wallSeconds = r.frameMsMedian = r.frameMsP99 = 0;
    return r;
}

// Compares the JSON texts, so a field counts as soon as SimulateJson writes it. The tests use it
// inside EXPECT_TRUE, since the templates behind EXPECT_EQ would not find an operator declared in
// this unnamed namespace.
bool operator==(const SimulateReport& a, const SimulateReport& b) {
    return SimulateJson(Reproducible(a)) == SimulateJson(Reproducible(b));
}

TEST(SimulateCommandTest, PlaysTapsAndReportsTheBoardAsOneJsonObject) {
    testsupport::TempDir dir;
    const SimulateReport r = RunSimulate({.seconds = 6, .tapRate = 3, .seed = 4, .dataDir = dir.path()}, nullptr);
    ASSERT_EQ(r.startupError, "");
    // Six seconds at 60 frames each make 360, and three taps a second make 18. Each tap costs one
    // coin of the starting 100, which leaves 82.
    EXPECT_EQ(r.frames, 360);
    EXPECT_EQ(r.taps, 18);
    EXPECT_EQ(r.dropped, 18) << "every tap spends a coin while the balance lasts";
    EXPECT_EQ(r.coins, 100 - 18);
    EXPECT_EQ(r.level, 1);
    EXPECT_GT(r.piecesOnBoard, r.dropped) << "the taps' coins on the pre-coin layout";
    EXPECT_GT(r.frameMsMedian, 0);
    EXPECT_GE(r.frameMsP99, r.frameMsMedian);

    const std::string json = SimulateJson(r);
    // The first newline found must also be the last character, so the object sits on one line that
    // is properly ended.
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(json.find('\n'), json.size() - 1) << "one line";
    const auto parsed = platform::ParseJson(json);
    ASSERT_TRUE(parsed && parsed->IsObject());
    const std::vector<std::string> keys = {"seconds", "seed", "frames", "wall_seconds", "taps", "dropped", "popped",
                                           "collected_box", "collected_ledge", "lost_sides", "pieces_restored",
                                           "pieces_on_board", "coins",
                                           "level", "slot_chances", "rewards_queued", "spins", "prizes",
                                           "court_clear_times", "fruits_collected", "super_shakes", "court_clears", "level_ups",
                                           "free_coins", "ld_wheel_spins", "ld_slot_plays", "ld_scratch_cards", "ld_prizes", "ld_cash",
                                           "ld_coins", "frame_ms_median", "frame_ms_p99"};
    // Compares order as well as names, so a field added to the report has to be added to the list
    // at the same place.
    EXPECT_EQ(parsed->Keys(), keys);
    EXPECT_EQ(parsed->Get("dropped")->AsInt(), 18);
    EXPECT_TRUE(parsed->Get("prizes")->IsObject()) << "prize ID to count";
}

TEST(SimulateCommandTest, TheSameSeedAndStoreGiveTheSameReportAndTheStoreCarriesOn) {
    testsupport::TempDir a, b, c;
    const SimulateOptions options{.seconds = 4, .tapRate = 2, .seed = 9};
    // Each run gets a fresh directory; on a shared one the second run would start from the first
    // one's balance and heap and could not match.
    SimulateOptions inA = options, inB = options, inC = options;
    inA.dataDir = a.path();
    inB.dataDir = b.path();
    inC.dataDir = c.path();
    const SimulateReport first = RunSimulate(inA, nullptr);
    EXPECT_TRUE(first == RunSimulate(inB, nullptr)) << SimulateJson(first);
    // On one of the physics' threads as on the machine's count.
    engine::Jobs::SetThreadCount(1);
    EXPECT_TRUE(first == RunSimulate(inC, nullptr)) << "--threads 1";
    // The thread count is a static setting that outlives the run, so it is not left at 1 for the
    // runs that follow.
    engine::Jobs::SetThreadCount(0);
    SimulateOptions otherSeed = options;
    otherSeed.seed = 10;
    EXPECT_FALSE(first == RunSimulate(otherSeed, nullptr)) << "a fresh temporary store, another seed";
    // A second run over the first one's store goes on from its balance.
    const SimulateReport again = RunSimulate(inA, nullptr);
    // Holds as long as coins leave only through taps: if the first run ends at 92 and this one
    // drops 8, the balance must be 84.
    EXPECT_EQ(again.coins, first.coins - again.dropped);
}

// A data directory of an earlier build: its heap, saved as one value, comes
// back whole and is moved into the store's piece table, once.
TEST(SimulateCommandTest, EveryPieceIsTracedOnceWithHowItCameAndWhereItLeft) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "pieces.csv";
    // A court clear early on (the developer action): the sweep, the level-up and a new layout.
    const SimulateReport r = RunSimulate(
        {.seconds = 20, .seed = 1, .debugRequests = {{"clean-court", 2.0}}, .piecesFile = file}, nullptr);
    ASSERT_EQ(r.startupError, "");
    ASSERT_EQ(r.piecesError, "");
    // The checks on cleared pieces and on the second layout below mean something only if the clear
    // took place.
    ASSERT_FALSE(r.courtClearTimes.empty()) << "the run holds a court clear";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<std::vector<PieceTrace>> traces = ParsePieceTracesCsv(text.str(), error);
    ASSERT_TRUE(traces) << error;
    // Each trace is counted once by how it left and once by how it came, and the tallies are then
    // held against the report's own counters. Looking up a kind that never occurred gives 0, so it
    // still compares correctly.
    std::map<PieceExit, int64_t> exits;
    std::map<PieceOrigin, int64_t> origins;
    for (const PieceTrace& t : *traces) {
        exits[t.exit] += 1;
        origins[t.origin] += 1;
        EXPECT_GE(t.left, t.born);
        if (t.exit == PieceExit::Board) {
            // The margin is a little more than one frame, which lasts about 0.0167 s.
            EXPECT_NEAR(t.left, 20, 0.02) << "still there at the end";
        }
    }
    EXPECT_EQ(exits[PieceExit::Box], r.collectedBox);
    EXPECT_EQ(exits[PieceExit::Ledge], r.collectedLedge);
    EXPECT_EQ(exits[PieceExit::Side], r.lostSides);
    EXPECT_EQ(exits[PieceExit::Board], r.piecesOnBoard);
    EXPECT_GT(exits[PieceExit::Cleared], 0) << "what the level-up took off";
    EXPECT_EQ(origins[PieceOrigin::Tap], r.dropped);
    // Popped pieces have four possible origins, and the report has one number for them all.
    EXPECT_EQ(origins[PieceOrigin::CashPrize] + origins[PieceOrigin::CoinPrize] + origins[PieceOrigin::Fruit] +
                  origins[PieceOrigin::SuperShake],
              r.popped);
    EXPECT_GT(origins[PieceOrigin::Layout], 0) << "the first layout and the one after the level-up";
    // Writing the parsed traces out and reading them back must lose no row.
    const std::optional<std::vector<PieceTrace>> again = ParsePieceTracesCsv(PieceTracesCsv(*traces), error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), traces->size());
    EXPECT_FALSE(ParsePieceTracesCsv("kind,origin,born,left,exit\n1,tap,2,1,box\n", error));
    EXPECT_EQ(error, "line 2: left 1 is not a time at or after born");
}

TEST(SimulateCommandTest, TheHeapOfAnEarlierBuildsDataDirectoryIsRestoredAndMovedOnce) {
    testsupport::TempDir dir;
    // The run rewrites the store, so it works on a copy and the file in the source tree stays as
    // it is for the next time.
    std::filesystem::copy_file(std::filesystem::path(TT_SOURCE_DIR) / "tests/data/settings-layout1.db", dir / "settings.db");
    // With no taps and only a tenth of a second, about six frames, the heap has no time to change
    // between the two runs.
    const SimulateOptions options{.seconds = 0.1, .tapRate = 0, .dataDir = dir.path()};
    EXPECT_EQ(RunSimulate(options, nullptr).piecesRestored, 61) << "the first launch's pre-coin layout";
    {
        // The block closes this store before the next run opens the same file.
        auto store = platform::SqliteSettingsStore::Open(dir / "settings.db");
        // The old single value must be gone while its 61 pieces stand as rows under the same name.
        // Were both kept, a later launch could restore the heap twice.
        EXPECT_FALSE(store->HasKey("Main_CoinSaveData"));
        EXPECT_EQ(store->PieceCount("Main_CoinSaveData"), 61u);
    }
    EXPECT_EQ(RunSimulate(options, nullptr).piecesRestored, 61) << "from the piece table";
}

// The shipped lucky-draw table's value of each reward ID, and whether it pays cash.
struct TableValue {
    // Holds cash or coins, depending on the flag below, so the two kinds must be summed apart.
    double value;
    bool cash;
};
// Reads the table independently of the game's own loader, to give the test a second source for the
// amounts. A reward_type of 1 marks cash. Each row must have all three columns, and of two rows
// with one ID the later wins. If the file does not parse, the map is empty and the lookup by at()
// in the test throws.
std::map<int, TableValue> LuckyDrawTable() {
    std::ifstream in(TT_SOURCE_DIR "/content/JsonFile/DaruDeze_LuckyDraw.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = platform::ParseJson(text.str());
    std::map<int, TableValue> table;
    for (size_t i = 0; rows && i < rows->Size(); ++i) {
        const platform::JsonValue row = (*rows)[i];
        table[*row.Get("id")->AsInt()] = {*row.Get("value")->AsFloat(), *row.Get("reward_type")->AsInt() == 1};
    }
    return table;
}

TEST(SimulateCommandTest, TheLuckyDrawIsEnteredFromTheHudAndPlaysTheDaysSpinsPlaysAndCardsOnce) {
    testsupport::TempDir dir;
    // The 330 seconds have to be enough for 20 spins, 20 plays and the whole deck of cards, or the
    // counts below fall short.
    const SimulateOptions options{.seconds = 330, .seed = 1, .dataDir = dir.path(), .scene = "LuckyDrawScene"};
    const SimulateReport first = RunSimulate(options, nullptr);
    ASSERT_EQ(first.startupError, "");
    EXPECT_EQ(first.ldWheelSpins, 20);
    EXPECT_EQ(first.ldSlotPlays, 20);
    EXPECT_EQ(first.ldScratchCards, LuckyDrawCtrl::MinGGKCardCount) << "a first day's deck, every card scratched";
    EXPECT_EQ(first.taps, 0) << "the board is left at once";
    const std::map<int, TableValue> table = LuckyDrawTable();
    // Rebuilds the day's winnings from the prize counts and the table. A prize of value 5 won
    // three times adds 15 to its sum, and the sums must match what the report says was granted.
    double cash = 0;
    int64_t coins = 0, prizes = 0;
    for (const auto& [id, count] : first.ldPrizes) {
        EXPECT_TRUE(id >= 19 && id <= 59) << id;
        const TableValue& row = table.at(id);
        if (row.cash)
            cash += row.value * static_cast<double>(count);
        else
            coins += static_cast<int64_t>(row.value) * count;
        prizes += count;
    }
    // 20 spins and 20 plays give the 40.
    EXPECT_EQ(prizes, 40 + first.ldScratchCards) << "one prize per spin, per play and per card";
    // Cash is summed in floating point and needs a margin, while coins are whole numbers and must
    // match exactly.
    EXPECT_NEAR(first.ldCash, cash, 1e-6) << "what the service granted";
    EXPECT_EQ(first.ldCoins, coins);
    const auto json = platform::ParseJson(SimulateJson(first));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->Get("ld_wheel_spins")->AsInt(), 20);
    EXPECT_EQ(json->Get("ld_scratch_cards")->AsInt(), first.ldScratchCards);
    // JSON object keys are text, so the numeric prize ID is turned into a string for the lookup.
    EXPECT_EQ(json->Get("ld_prizes")->Get(std::to_string(first.ldPrizes.begin()->first))->AsInt(),
              first.ldPrizes.begin()->second);

    // Same directory again: the used-up spins, plays and cards must have been stored, or this run
    // would play them a second time.
    const SimulateReport again = RunSimulate(options, nullptr);
    EXPECT_EQ(again.ldWheelSpins, 0) << "the same lucky-draw day";
    EXPECT_EQ(again.ldSlotPlays, 0);
    EXPECT_EQ(again.ldScratchCards, 0);
    EXPECT_TRUE(again.ldPrizes.empty());
    EXPECT_EQ(again.ldCoins, 0);
}

TEST(SimulateCommandTest, ACommonPlayerCannotEnterTheLuckyDraw) {
    testsupport::TempDir dir;
    // The run picks up sandbox.json from the data directory by itself, so no sandboxFile option is
    // given.
    std::ofstream(dir.path() / "sandbox.json") << R"({"userType": 8})";
    const SimulateReport r = RunSimulate({.seconds = 1, .dataDir = dir.path(), .scene = "LuckyDrawScene"}, nullptr);
    EXPECT_NE(r.startupError.find("not shown"), std::string::npos) << r.startupError;
    // A scene name that does not exist has its own message, which keeps a typing mistake apart
    // from an entrance that is hidden from this player.
    EXPECT_NE(RunSimulate({.seconds = 1, .dataDir = dir.path(), .scene = "Nowhere"}, nullptr).startupError.find("no scene named Nowhere"),
              std::string::npos);
}

// Seed 1 runs the balance down to its last coins within a minute, when a
// panel opens over the board; a player closes it and spends the rest.
TEST(SimulateCommandTest, AnUnscriptedPlayerClosesAPopUpThatBlocksItsTapsAndSpendsEveryCoin) {
    testsupport::TempDir dir;
    const SimulateReport r = RunSimulate({.seconds = 60, .seed = 1, .dataDir = dir.path()}, nullptr);
    ASSERT_EQ(r.startupError, "");
    EXPECT_EQ(r.coins, 0) << "taps refused under an open panel leave coins unspent";
    // The run starts with 100 coins, so dropping more than that shows that coins gained on the way
    // were spent too.
    EXPECT_GT(r.dropped, 100);
}

TEST(SimulateCommandTest, PressesAreReportedAndAMissingButtonStopsTheRun) {
    testsupport::TempDir dir;
    // The second press has no time of its own and is placed half a second before the end, at 2.5 s
    // of 3.
    const SimulateReport r = RunSimulate(
        {.seconds = 3, .seed = 2, .dataDir = dir.path() / "a", .presses = {{"SettingBtn", 1.0}, {"SettingCloseBtn"}}},
        nullptr);
    ASSERT_EQ(r.actionError, "");
    ASSERT_TRUE(r.presses);
    ASSERT_EQ(r.presses->size(), 2u);
    EXPECT_EQ((*r.presses)[0].name, "SettingBtn");
    EXPECT_DOUBLE_EQ((*r.presses)[0].time, 1.0);
    EXPECT_DOUBLE_EQ((*r.presses)[1].time, 2.5) << "half a second before the end";
    const auto parsed = platform::ParseJson(SimulateJson(r));
    ASSERT_TRUE(parsed && parsed->Get("presses"));
    // This field is written only for runs with presses, after all the fixed ones; the key list in
    // the first test does not have it.
    EXPECT_EQ(parsed->Keys().back(), "presses");

    // Nothing has opened the settings panel in this run, so its close button cannot be pressed.
    // The press is due at 1.0 s, which is frame 60 of 180.
    const SimulateReport missing =
        RunSimulate({.seconds = 3, .seed = 2, .dataDir = dir.path() / "b", .presses = {{"SettingCloseBtn", 1.0}}}, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason after it free.
    EXPECT_EQ(missing.actionError.rfind("--press SettingCloseBtn at 1.00 s: ", 0), 0u) << missing.actionError;
    EXPECT_EQ(missing.frames, 60) << "the run stops at the failed press";
    EXPECT_EQ(missing.presses->size(), 0u);
}

}  // namespace

namespace {

TEST(SimulateCommandTest, ADragOffTheScreenStopsTheRunNamingThePoint) {
    testsupport::TempDir dir;
    const SimulateReport r =
        RunSimulate({.seconds = 1, .dataDir = dir.path(), .drags = {{"540,900 5000,10", 0.5}}}, nullptr);
    // The screen is 1080 wide, so x = 5000 is outside it. The drag begins at 0.5 s, around frame
    // 30, and the run must stop before its full 60 frames.
    EXPECT_EQ(r.actionError, "--drag 540,900 5000,10 at 0.50 s: the point 5000,10 lies off the 1080x1920 screen");
    EXPECT_LT(r.frames, 60) << "stopped when the drag came off the screen";
}

// The events of one name in a data directory's stats.jsonl.
std::vector<std::string> StatsLines(const std::filesystem::path& dir, const std::string& event) {
    std::ifstream in(dir / "stats.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"event\":\"" + event + "\"") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST(SimulateCommandTest, AShopPageOfferIsBoughtOnlyFromAnApprovingStore) {
    testsupport::TempDir dir;
    SimulateReport reports[2];
    const char* answers[] = {"approve", "decline"};
    // The two runs differ only in the store's answer and have separate data directories, so any
    // difference in coins comes from the purchase.
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path data = dir.path() / answers[i];
        const std::filesystem::path settings = dir.path() / (std::string(answers[i]) + ".json");
        // The answer is spliced between two raw strings, giving for example "purchase": "approve"
        // at the end of the object.
        std::ofstream(settings) << R"({"abValues": {"difficulty_number": "002b"}, "purchase": ")" << answers[i] << R"("})";
        reports[i] = RunSimulate({.seconds = 7, .dataDir = data, .sandboxFile = settings,
                                  .presses = {{"BigShopBtn", 5.0}, {"BuyBtn#1", 6.0}}},
                                 nullptr);
        ASSERT_EQ(reports[i].actionError, "") << answers[i];
    }
    const std::vector<std::string> bought = StatsLines(dir.path() / "approve", "push_shop_buy");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_NE(bought[0].find(R"("fields":["push_shop_buy","4","5",""])"), std::string::npos) << bought[0];
    EXPECT_EQ(StatsLines(dir.path() / "approve", "item_pay_buy").size(), 1u);
    // Both runs tap alike and start alike, so the balances must be exactly the 200 of the offer
    // apart.
    EXPECT_EQ(reports[0].coins, reports[1].coins + 200) << "offer 4's 200 Nickels";
    EXPECT_TRUE(StatsLines(dir.path() / "decline", "push_shop_buy").empty());
    EXPECT_TRUE(StatsLines(dir.path() / "decline", "item_pay_buy").empty());
}

}  // namespace
