/*
 * Runs one simulated player through a number of days and collects cash, coins and play counts.
 * Each session launches a fresh game runtime, while the services, the ledger and the pieces on the
 * board live on between sessions. The game's own controllers apply the rules; their events come
 * back through listeners and become timed entries in one queue, which RunBoard merges with the
 * departures the statistical board predicts. Board time carries the wall clock with it, but the
 * lucky draw moves the wall clock alone. Scene and chain numbers stamped on the entries cancel
 * outdated ones, and a broken ledger invariant ends the run with an exception.
 */
#include "economysim/PlayerLife.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <random>
#include <stdexcept>

#include "common/GameFlags.h"
#include "common/GlobalConfig.h"
#include "common/PropCtrl.h"
#include "economy/BoardPace.h"
#include "economy/CoinCtrl.h"
#include "economy/EconomyEvents.h"
#include "economy/FreeCoins.h"
#include "economy/SuperShakeBundle.h"
#include "economysim/GrantLedger.h"
#include "economysim/PlayerServices.h"
#include "economysim/StatisticalBoard.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/LuckyDrawGrant.h"
#include "services/LuckyDrawReports.h"
#include "shell/GameMain.h"

namespace economysim {

namespace {

constexpr int64_t kTicksPerSecond = platform::kTicksPerSecond;
constexpr double kFrame = 1.0 / 60;
// The slot machine: the last reel's scroll, then the pause before the prize is paid.
constexpr double kSpinSeconds = BoardPace::ReelScrollSeconds(BoardPace::kReels - 1) + BoardPace::kSlotRewardDelay;
constexpr double kCountdownPass = FreeCoins::kCountdownPassSeconds;  // the HUD's free-coin countdown
constexpr double kDayCheckSeconds = GameMain::kDayCheckInterval;
constexpr int kCoinWall = 1, kCoinShake = 2;  // item IDs
// How long things take a player, in seconds: a rewarded video and an
// interstitial, one play of each lucky-draw game with its animation, and
// collecting the prize from the reward panel.
constexpr double kRewardedVideoSeconds = 30;
constexpr double kInterstitialSeconds = 15;
constexpr double kSlotPlaySeconds = 6;
constexpr double kWheelSpinSeconds = 6.5;
constexpr double kScratchSeconds = 4;
constexpr double kCollectSeconds = 1.5;
constexpr double kInterstitialPacing = 60;   // seconds between two scene-switch interstitials
constexpr int kLaunchFrames = 3;             // frames played at a launch and at a session's end

// Fruit n, counted from 1, travels the board as coin ID kFruitCoinOffset + n, so the offset itself
// is not a fruit. The FruitWon listener adds the offset and Leave takes it off again.
bool IsFruit(int coinID) {
    return coinID > CoinCtrl::kFruitCoinOffset && coinID <= CoinCtrl::kFruitCoinOffset + CoinCtrl::kFruitCount;
}

// Spreads neighbouring seeds apart: inputs 13 and 14 differ in two bits, yet give
// unrelated-looking outputs. Each step can be inverted, so two different inputs never share an
// output.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

class PlayerLife::Game {
public:
    // The context and the profile are held by reference and must outlive the Game. The ledger is
    // built before the services, which take its address. Its callbacks capture this, so a Game
    // must stay where it was built.
    Game(const SimulationContext& context, const PlayerProfile& profile, std::string name, uint64_t seed)
        : context_(context),
          profile_(profile),
          ledger_(std::move(name)),
          services_(*context.resources, *context.buildSettings, &ledger_),
          board_(*context.calibration),
          rng_(SplitMix(seed)),
          seed_(seed) {
        ledger_.onPoolDry = [this](int id) { result_.dry.push_back({id, day_, MinutesToday()}); };
        ledger_.onPoolDryForLife = [this](int id) { result_.dryForLife.push_back({id, day_, MinutesToday()}); };
    }

    // The draws from rng_ come in a fixed order: start day, start hour, then one jitter a day.
    // Moving or adding a draw changes every later one, and so the whole life that a seed stands
    // for.
    Result Play(int days) {
        // The player's habits: a start date in the first week of March 2026,
        // an hour of the day to begin playing, kept within an hour and a half.
        std::uniform_int_distribution<int> startDay(0, 6);
        // The upper bound makes the last session end by 22:00 before jitter. Three sessions of 20
        // minutes, 4 hours apart, give 22 - 8 - 0.33, so play begins between 7:00 and about 13:40.
        // A profile that pushes this bound below 7 breaks the distribution's precondition.
        std::uniform_real_distribution<double> startHour(7, 22 - profile_.hoursBetweenSessions * (profile_.sessionsPerDay - 1) -
                                                                 profile_.minutesPerDay / profile_.sessionsPerDay / 60);
        const int64_t firstDay = *platform::TicksFromCivil({.year = 2026, .month = 3, .day = 2 + startDay(rng_)});
        const double hour = startHour(rng_);
        services_.clock().SetNowTicks(firstDay);
        // The clock is set in local time and read back in UTC, so that later session starts are
        // plain offsets from the first midnight.
        const int64_t firstDayUtc = services_.clock().UtcTicks();
        std::uniform_real_distribution<double> jitter(-1.5, 1.5);
        double lifetimeCash = 0;
        for (int d = 1; d <= days; ++d) {
            day_ = d;
            ledger_.SetDay(d);
            minutesBeforeSession_ = 0;
            const double cashBefore = services_.cash().cash();
            const int coinsBefore = services_.cash().coin();
            const double start = hour + jitter(rng_);
            for (int s = 0; s < profile_.sessionsPerDay; ++s) {
                // Hours since the first midnight. Day 3 with a start at 9.5 and sessions 4 hours
                // apart puts the second session at 48 + 9.5 + 4 = 61.5.
                const double at = (d - 1) * 24.0 + start + s * profile_.hoursBetweenSessions;
                const double minutes = profile_.minutesPerDay / profile_.sessionsPerDay;
                Session(firstDayUtc + static_cast<int64_t>(at * 3600 * kTicksPerSecond), minutes);
                // Adds the planned length, not the time really used, so a lucky-draw visit that
                // overruns its session does not shift the minutes of the next one.
                minutesBeforeSession_ += minutes;
            }
            // The day's income is the change in the service's own balance, so it also includes
            // what was granted at launch or in the lucky draw.
            const double cash = services_.cash().cash() - cashBefore;
            result_.cash.push_back(cash);
            result_.coins.push_back(services_.cash().coin() - coinsBefore);
            lifetimeCash += cash;
            // Sums of decimal amounts can land a hair below the goal in binary; the small
            // tolerance keeps that from delaying the day by one. The first day that reaches the
            // goal is kept.
            if (!result_.dayReached20 && lifetimeCash + 1e-9 >= kCashGoal) result_.dayReached20 = d;
        }
        result_.rewardsReported = ledger_.reported();
        // The list starts at reward ID 1, so the grants of ID n are at index n - 1.
        for (int id = 1; id <= GrantLedger::kPools; ++id) result_.granted.push_back(ledger_.LifeGrants(id));
        return result_;
    }

private:
    enum class Kind { Tap, SpinEnd, PopStep, PopsDone, ClearResume, ClearEnd, FreeCoinPass, Drain, AdEnd, Booster };
    enum class Ad { Coins, SuperShake, Booster };
    struct Event {
        double time;
        // Grows with each scheduled event and settles equal times: of two events due at 5.0, the
        // one scheduled first runs first. Without it the heap could return them in either order,
        // and a change to the queue could alter a seeded run.
        uint64_t order;
        Kind kind;
        uint64_t scene;  // the board scene that scheduled it: it dies with the scene
        uint64_t chain;  // the sequence it belongs to (pops, countdown, drain), 0 for none
        int arg;
        // Reversed for std::priority_queue, which puts its largest element on top: with
        // std::greater the top is the earliest event.
        bool operator>(const Event& o) const { return time != o.time ? time > o.time : order > o.order; }
    };

    // ---- time ----

    double MinutesToday() {
        return minutesBeforeSession_ + static_cast<double>(services_.clock().UtcTicks() - sessionStart_) / kTicksPerSecond / 60;
    }
    // Board and wall time move together while the board is on screen.
    void AdvanceBoardTo(double t) {
        // Time never runs backwards: an earlier t leaves both clocks alone, though overdue day
        // checks still run.
        if (t > boardTime_) {
            services_.clock().Advance(static_cast<int64_t>(std::llround((t - boardTime_) * kTicksPerSecond)));
            boardTime_ = t;
        }
        RunDueDayChecks();
    }
    // Off the board (the lucky draw): only the wall clock moves.
    void Wait(double seconds) {
        // boardTime_ stands still here, so the pieces on the board and their predicted departures
        // are just where they were when the player comes back.
        services_.clock().Advance(static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
        RunDueDayChecks();
    }
    void RunDueDayChecks() {
        // A long step may pass several due times. The loop runs one check for each, and all of
        // them read the clock as it stands after the step. The due time moves by whole intervals,
        // so the rhythm does not drift.
        while (services_.clock().UtcTicks() >= dayCheckDue_) {
            GameMain::CheckRefreshDays();
            dayCheckDue_ += static_cast<int64_t>(kDayCheckSeconds * kTicksPerSecond);
        }
    }
    int64_t LocalNow() { return platform::Trusted().NowTicks(); }
    void Schedule(double time, Kind kind, uint64_t chain = 0, int arg = 0) {
        // A time in the past is raised to the present. The event takes the current scene number,
        // so a new scene must raise scene_ before it schedules anything.
        events_.push({std::max(time, boardTime_), order_++, kind, scene_, chain, arg});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->Tick(static_cast<float>(kFrame));
    }
    CoinCtrl& Coins() { return *CoinCtrl::sInstance; }

    // ---- a session: one launch of the game ----

    void Session(int64_t startUtc, double minutes) {
        services_.clock().SetUtcTicks(startUtc);
        sessionStart_ = startUtc;
        // The end is fixed before launch, so all that follows uses up the session: 5 minutes of
        // lucky draw in a 20-minute session leave 900 seconds of board.
        const int64_t endUtc = startUtc + static_cast<int64_t>(minutes * 60 * kTicksPerSecond);
        Launch();
        BoardStart();
        if (profile_.playsLuckyDraw && LuckyDrawHasPlays()) {
            LuckyDrawVisit();
            // The visit stopped the scene, so the board has to start again. The first start's
            // queued events never ran, but what it did at once, such as laying out pieces or
            // settling free coins, stands.
            BoardStart();
        }
        const double remaining = static_cast<double>(endUtc - services_.clock().UtcTicks()) / kTicksPerSecond;
        if (remaining > 0) RunBoard(boardTime_ + remaining);
        // Leaving the scene first makes the balance, reward-queue and spin handlers do nothing in
        // the closing frames.
        BoardStop();
        Frames(kLaunchFrames);
        ledger_.Check(services_.cash());
        // The listeners go before the runtime, so none of them can be called while it is torn
        // down.
        subscriptions_.clear();
        runtime_.reset();  // the game is closed
    }

    void Launch() {
        // The count is raised before use, so the first launch takes seed_ + 1. No launch repeats
        // the value that seeded rng_, and each launch of one player has its own random sequence.
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = SplitMix(seed_ + ++launches_)});
        services_.Attach(*runtime_);
        GameFlags::IsMoneyUser = true;
        // Listening begins before the tables and saved state load, so events raised during
        // start-up are heard. The board is not open yet, so those for the balance and the reward
        // queue have no effect at that point.
        auto listen = [this](auto& event, auto listener) { subscriptions_.push_back(event.Subscribe(std::move(listener))); };
        listen(EconomyEvents::BalanceChanged, [this] { OnBalanceChanged(); });
        listen(EconomyEvents::ClearCourtWon, [this] { ClearAll(); });
        listen(EconomyEvents::PopPrizes, [this] { PopReward(); });
        listen(EconomyEvents::FruitWon, [this](int fruitID) {
            Drop({.coinID = fruitID + CoinCtrl::kFruitCoinOffset, .origin = PieceOrigin::Fruit});
        });
        listen(EconomyEvents::SuperShakeWon, [this] { Drop({.coinID = CoinCtrl::kSuperShakeCoinID, .origin = PieceOrigin::SuperShake}); });
        listen(EconomyEvents::RewardQueued, [this] { TryGetReward(); });
        listen(EconomyEvents::CourtReset, [this] { OnCourtReset(); });
        if (!GameMain::InitTablesAndState()) throw std::runtime_error("the game cannot start: " + GameMain::StartupError());
        CompanySDKInterfacesWindfall::Android::Init(
            std::to_string(GlobalConfig::CID), std::to_string(GlobalConfig::DATA_CHANNEL), GlobalConfig::ID_105, 3,
            GlobalConfig::WINDFALL_KEY(), GlobalConfig::WINDFALL_SECRET(), false, false, GlobalConfig::WINDFALL_KEY(),
            GlobalConfig::WINDFALL_SECRET());
        LuckyDrawReports::ResumeAtStart();
        // The bootstrap's day check: at once, then every 60 s.
        GameMain::CheckRefreshDays();
        dayCheckDue_ = services_.clock().UtcTicks() + static_cast<int64_t>(kDayCheckSeconds * kTicksPerSecond);
        lastInterstitial_ = services_.clock().UtcTicks();  // the ad controller starts its pacing at launch
        Frames(kLaunchFrames);
        ledger_.Check(services_.cash());
    }

    // ---- the board scene ----

    void BoardStart() {
        // Raising the scene number kills what the previous scene left in the queue, including the
        // end of an unfinished video, which then pays nothing. The flags below must be reset along
        // with it, since the events that would have cleared them are gone.
        ++scene_;
        inBoard_ = true;
        spinning_ = false;
        drainRunning_ = false;
        tapScheduled_ = false;
        busyUntil_ = 0;
        firstTryAdd_ = false;
        countdownRunning_ = false;
        ++popChain_;
        ++countdownChain_;
        // CoinManager's start.
        Coins().DropSentWindfallReward();
        // Pieces from the last session are still on the board, so a new layout is laid only when
        // it is empty.
        TryLoadPreCoins();
        if (Coins().IsClearingCourt()) Schedule(boardTime_ + BoardPace::kResumeClearDelay, Kind::ClearResume);
        PopReward();
        // The HUD's start.
        TryAddFreeCoin();
        ScheduleTap(boardTime_);
        if (profile_.usesBoosters) Schedule(boardTime_ + profile_.secondsBetweenBoosters, Kind::Booster);
    }

    void BoardStop() {
        ++scene_;
        inBoard_ = false;
    }

    void RunBoard(double end) {
        for (;;) {
            while (!events_.empty() && events_.top().scene != scene_) events_.pop();
            // Read afresh on each turn, because handling an event can add pieces, start a clear or
            // empty the board.
            const std::optional<double> departure = board_.NextDeparture();
            const double next = std::min(events_.empty() ? end : events_.top().time, departure.value_or(end));
            // Something due exactly at the end is not run: its event dies with the scene, while a
            // piece stays on the board for the next session.
            if (next >= end) {
                AdvanceBoardTo(end);
                return;
            }
            AdvanceBoardTo(next);
            // A departure goes first only when it is strictly earlier; on a tie the event runs,
            // and the departure is looked at again on the next turn. With a departure at 11.5 and
            // an event at 12.0, the board moves to 11.5 and the piece leaves.
            if (departure && *departure <= next && (events_.empty() || *departure < events_.top().time)) {
                if (std::optional<StatisticalBoard::Departure> d = board_.PopDue(boardTime_)) Leave(*d);
                continue;
            }
            // Copied and popped before handling, since the handler may push new events and reorder
            // the heap.
            const Event e = events_.top();
            events_.pop();
            Handle(e);
        }
    }

    void Handle(const Event& e) {
        switch (e.kind) {
            case Kind::Tap: Tap(); break;
            case Kind::SpinEnd: SpinEnd(e.arg); break;
            case Kind::PopStep:
                // A raised chain number turns the steps already queued into no-ops, which is how a
                // sequence is cancelled without searching the queue.
                if (e.chain == popChain_) PopStep();
                break;
            case Kind::PopsDone:
                if (e.chain == popChain_) StartLHJGame();
                break;
            case Kind::ClearResume: ClearAll(); break;
            case Kind::ClearEnd:
                Coins().EndClearCourt();
                Coins().LevelUp();  // CourtReset takes the pieces off and lays a new layout
                break;
            case Kind::FreeCoinPass:
                if (e.chain == countdownChain_) FreeCoinPass(e.arg);
                break;
            case Kind::Drain:
                if (e.chain == drainChain_) Drain();
                break;
            case Kind::AdEnd: AdEnd(static_cast<Ad>(e.arg)); break;
            case Kind::Booster: Booster(); break;
        }
    }

    void Drop(const StatisticalBoard::Piece& piece) {
        board_.Add(piece, boardTime_);
        ++result_.pieces;
    }
    // A new piece of a kind that is counted on the court, with the reward the pools allow.
    void DropCounted(int coinID, PieceOrigin origin) {
        // Registered before it is added, because the piece has to carry its reward ID until it
        // leaves, when Leave credits and releases that same ID.
        const int rewardID = Coins().RegisterPiece(coinID);
        Drop({.coinID = coinID, .rewardID = rewardID, .origin = origin});
    }

    void TryLoadPreCoins() {
        if (board_.size() > 0 || context_.layouts.empty()) return;
        const PreCoinData& layout =
            context_.layouts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(context_.layouts.size())))];
        // The layout gives only the number of pieces here; which coins they are comes from the
        // controller.
        for (int coinID : Coins().ResetAllCoin(layout.PieceCount())) DropCounted(coinID, PieceOrigin::Layout);
    }

    // A piece leaves: credited in the box or over the ledge, or lost at the sides.
    void Leave(const StatisticalBoard::Departure& d) {
        const StatisticalBoard::Piece& p = d.piece;
        // What the board's collectors credit: a coin's reward, a fruit, the super-shake bundle.
        if (d.exit != BoardCalibration::Side) {
            if (IsFruit(p.coinID))
                Coins().LockFruit(p.coinID - CoinCtrl::kFruitCoinOffset);
            else if (p.coinID == CoinCtrl::kSuperShakeCoinID)
                SuperShakeReward();
            else
                Coins().CreditReward(p.rewardID);
        }
        // Runs for pieces lost at the sides too, so the court's bookkeeping follows each
        // departure. The credit above comes first, while the piece is still counted.
        Coins().ReleasePiece(p.coinID, p.rewardID);
        // The box alone earns a slot-machine chance; the ledge pays the piece and nothing more.
        if (d.exit == BoardCalibration::Box) AddLhjCount();
    }

    // ---- taps and coins ----

    void ScheduleTap(double at) {
        // At most one tap waits at a time. Several places ask for a tap, and without this flag
        // each request would start its own series and multiply the tap rate. The first request
        // wins, even if a later one asks for an earlier time.
        if (tapScheduled_) return;
        tapScheduled_ = true;
        Schedule(at, Kind::Tap);
    }

    void Tap() {
        // Cleared before the early returns, or a tap that finds a video running or the balance
        // empty would block all later ones in this scene.
        tapScheduled_ = false;
        if (boardTime_ < busyUntil_) return;  // watching a video: taps resume after it
        CoinCtrl& coins = Coins();
        if (coins.curCoinAmount > 0) {
            const int coinID = coins.CreateClickCoin();
            DropCounted(coinID, PieceOrigin::Tap);
            ++result_.taps;
            coins.UseCoin();
            ScheduleTap(boardTime_ + 1 / profile_.tapsPerSecond);
            // A tap schedules its successor only while coins last: at 2 taps a second the next
            // comes 0.5 s later. Once the balance is empty, tapping rests until a video ends or
            // coins arrive.
            return;
        }
        // The balance is out: the buy-coin panel offers a video while the day's grants last.
        if (profile_.watchesAds && coins.watchAdAddCoinRemainCount > 0) StartAd(Ad::Coins);
    }

    void OnBalanceChanged() {
        if (!inBoard_) return;
        // Skipped while free coins are being added, so the balance change from that grant cannot
        // start or stop the countdown in the middle of the pass that pays it.
        if (!grantingFreeCoins_) TryAddFreeCoin();
        if (Coins().curCoinAmount > 0) ScheduleTap(std::max(boardTime_, busyUntil_) + 1 / profile_.tapsPerSecond);
    }

    void StartAd(Ad ad, int arg = 0) {
        busyUntil_ = boardTime_ + kRewardedVideoSeconds;
        adArg_ = arg;
        // Counts rewarded videos when they start. The interstitials around and inside the lucky
        // draw are not included.
        ++result_.ads;
        Schedule(busyUntil_, Kind::AdEnd, 0, static_cast<int>(ad));
    }

    void AdEnd(Ad ad) {
        // The finished video is counted before its reward is given, whatever kind it was.
        PropCtrl::AddPlayAdCounts();
        CoinCtrl& coins = Coins();
        switch (ad) {
            case Ad::Coins:
                coins.AddCoin(CoinCtrl::kBuyCoinVideoCoins);
                coins.UseWatchAdAddCoinChance();
                break;
            case Ad::SuperShake: bundle_.Grant(2); break;
            case Ad::Booster: UseBooster(adArg_); break;
        }
        ScheduleTap(boardTime_);
    }

    void GrantFreeCoins(int amount) {
        grantingFreeCoins_ = true;
        Coins().AddCoin(amount);
        grantingFreeCoins_ = false;
        if (Coins().curCoinAmount > 0) ScheduleTap(std::max(boardTime_, busyUntil_));
    }

    // The HUD's free coins: the settlement once per board start, and the countdown.
    void TryAddFreeCoin() {
        CoinCtrl& coins = Coins();
        if (!firstTryAdd_ && coins.curCoinAmount < FreeCoins::MinCoinAmount) {
            // Set before the grant, so the settlement cannot run twice in one board start.
            firstTryAdd_ = true;
            if (const std::optional<int> add = FreeCoins::Settle(coins.curCoinAmount, LocalNow())) GrantFreeCoins(*add);
        }
        // The balance is read again because the settlement may have lifted it over the minimum, in
        // which case no countdown is needed.
        if (coins.curCoinAmount < FreeCoins::MinCoinAmount) {
            if (!countdownRunning_) {
                countdownRunning_ = true;
                ++countdownChain_;
                countdownStart_ = boardTime_;
                nextFreeCoin_ = FreeCoins::StartCountdown(LocalNow());
                ScheduleFreeCoinPass(-1);
            }
        } else if (countdownRunning_) {
            countdownRunning_ = false;
            ++countdownChain_;
        }
    }

    // The countdown's passes fall every 0.3 s from its start; the next one that pays comes when less than a second is left.
    void ScheduleFreeCoinPass(int after) {
        // The next coin's moment is kept in local clock ticks but the passes run on board time, so
        // the time left is converted and added to the present.
        const double due = boardTime_ + static_cast<double>(nextFreeCoin_ - LocalNow()) / kTicksPerSecond;
        // Finds the first pass with less than a second left. With the start at 100, passes of 0.3
        // s and the coin due at 110.1, 9.1 / 0.3 rounds down to 30; pass 30 at 109.0 has 1.1 s
        // left, so pass 31 at 109.3 is taken.
        int pass = static_cast<int>(std::floor((due - 1 - countdownStart_) / kCountdownPass)) + 1;
        // Moves at least one pass on. Otherwise a pass that paid nothing could schedule itself
        // again at the same moment without end.
        pass = std::max(pass, after + 1);
        Schedule(countdownStart_ + pass * kCountdownPass, Kind::FreeCoinPass, countdownChain_, pass);
    }

    void FreeCoinPass(int pass) {
        const FreeCoins::Pass result = FreeCoins::CountdownPass(Coins().curCoinAmount, LocalNow(), nextFreeCoin_);
        if (result.due) GrantFreeCoins(result.add);
        nextFreeCoin_ = result.next;
        // Tested after the grant: a refilled balance ends the countdown, and anything lower waits
        // for the next coin.
        if (Coins().curCoinAmount >= FreeCoins::MinCoinAmount) {
            countdownRunning_ = false;
            ++countdownChain_;
            return;
        }
        ScheduleFreeCoinPass(pass);
    }

    // ---- the slot machine ----

    void AddLhjCount() {
        Coins().AddLHJPlayChance();
        TryAddFreeCoin();
        StartLHJGame();
    }

    void StartLHJGame() {
        // Box entries, finished pops, a paid spin and a new court all call this, and it starts a
        // spin only if none is running. Chances that arrive during a spin stay with the controller
        // until SpinEnd asks again.
        if (!inBoard_ || spinning_) return;
        const CoinCtrl::LHJSpin spin = Coins().TakeLHJSpin();
        if (!spin.prize) return;
        spinning_ = true;
        // A spin that is not fresh still scrolls and pays, but is not counted again.
        if (spin.fresh) ++result_.spins;
        Schedule(boardTime_ + kSpinSeconds, Kind::SpinEnd, 0, spin.prize);
    }

    void SpinEnd(int prize) {
        // Cleared before paying, because a prize's listener may start the next spin itself; the
        // call below then does nothing.
        spinning_ = false;
        Coins().PayLHJSpin(prize);
        StartLHJGame();
    }

    void PopReward() {
        // A new prize cancels the running pop sequence and starts one over all that is waiting, so
        // two sequences never pop side by side.
        ++popChain_;
        CoinCtrl& coins = Coins();
        if (coins.IsClearingCourt()) return;
        if (coins.lhjPopCashAmount > 0 || coins.lhjPopCoinAmount > 0)
            Schedule(boardTime_, Kind::PopStep, popChain_);
        else
            StartLHJGame();
    }

    void PopStep() {
        CoinCtrl& coins = Coins();
        if (coins.lhjPopCashAmount > 0) {
            const CoinCtrl::CashPrizePiece piece = coins.TakeCashPrizePiece();
            DropCounted(piece.coinID, PieceOrigin::CashPrize);
        } else if (coins.lhjPopCoinAmount > 0) {
            DropCounted(coins.TakeCoinPrizePiece(), PieceOrigin::CoinPrize);
        }
        // Read after the piece is taken, so the last piece is recognised. Three pieces fall at 0,
        // 1 and 2 intervals; PopsDone follows the third by one interval plus the extra delay, and
        // the slot machine goes on.
        const bool more = coins.lhjPopCashAmount > 0 || coins.lhjPopCoinAmount > 0;
        Schedule(boardTime_ + BoardPace::kPopInterval + (more ? 0 : BoardPace::kAfterPopsDelay),
                 more ? Kind::PopStep : Kind::PopsDone, popChain_);
    }

    void ClearAll() {
        CoinCtrl& coins = Coins();
        coins.StartClearCourt();
        // A uniform random value picks a point in the measured clear times, so 0.5 gives the
        // median and long clears come as often as they were measured. If the scene ends first,
        // ClearEnd is lost and the next board start resumes the clear.
        const double seconds = BoardCalibration::Quantile(context_.calibration->clear.seconds,
                                                          static_cast<double>(engine::Random::Value()));
        board_.BeginClear(boardTime_, boardTime_ + seconds);
        ++result_.clears;
        Schedule(boardTime_ + seconds, Kind::ClearEnd);
    }

    void OnCourtReset() {
        // Must come first: a new layout is laid only on an empty board.
        board_.TakeOff();  // no reward and no court bookkeeping: the level-up zeroed the counters
        TryLoadPreCoins();
        StartLHJGame();
    }

    void SuperShakeReward() {
        // Drawn now but paid later: with a video Grant gets 2 when it ends, without one it gets 1
        // at once.
        bundle_ = SuperShakeBundle::Draw(SuperShakeBundle::kValue);
        if (profile_.watchesAds)
            StartAd(Ad::SuperShake);
        else
            bundle_.Grant(1);
    }

    // ---- boosters ----

    void Booster() {
        CoinCtrl& coins = Coins();
        // The turn passes on even if the booster cannot be used. The field starts at the wall, so
        // a player's first try is the shake, then wall, shake and so on, across sessions.
        nextBooster_ = nextBooster_ == kCoinShake ? kCoinWall : kCoinShake;
        const int item = nextBooster_;
        if (!coins.IsInItemCD(item) && boardTime_ >= busyUntil_) {
            if (coins.IsItemCanFreeUse(item) || coins.GetItemCanUseAmount(item) > 0)
                UseBooster(item);
            else if (profile_.watchesAds)
                StartAd(Ad::Booster, item);
        }
        Schedule(boardTime_ + profile_.secondsBetweenBoosters, Kind::Booster);
    }

    void UseBooster(int item) {
        CoinCtrl& coins = Coins();
        coins.UseItem(item);
        // The shake drops a big piece; the walls' effect on the sides is not part of the calibration.
        if (item == kCoinShake)
            if (const int coinID = coins.GetShakeItemID(); coinID > 0) DropCounted(coinID, PieceOrigin::BigCoin);
    }

    // ---- the cash-reward queue ----

    void TryGetReward() {
        // One drain at a time empties the whole queue, so rewards queued while it runs need no
        // start of their own.
        if (!inBoard_ || drainRunning_) return;
        drainRunning_ = true;
        Schedule(boardTime_ + kFrame, Kind::Drain, ++drainChain_);
    }

    void Drain() {
        const BoardRewardReport::Result r =
            context_.reportBoardReward([](bool, const std::optional<WindfallSDK::RewardInCustomEvent>&) {});
        ledger_.Check(services_.cash());
        // Other results with rewards still cached are tried again after the wait. Once the drain
        // has stopped, the next RewardQueued event starts it again.
        if (r == BoardRewardReport::Result::Empty || Coins().rewardCacheList.empty()) {
            drainRunning_ = false;
            return;
        }
        Schedule(boardTime_ + BoardPace::kRewardWaitTime, Kind::Drain, drainChain_);
    }

    // ---- the lucky draw ----

    bool LuckyDrawHasPlays() const {
        const LuckyDrawCtrl* ctrl = LuckyDrawCtrl::sInstance.get();
        return ctrl && (ctrl->GetLHJGameCount() > 0 || ctrl->GetZZPGameCount() > 0 || ctrl->IsHasGGkAmount());
    }

    // The scene-switch interstitial, at most one a minute.
    void SceneSwitchAd() {
        if (!profile_.watchesAds) return;
        const int64_t now = services_.clock().UtcTicks();
        // Pacing starts at launch, so a visit right after it normally opens without an ad. Eight
        // slot plays of 6 s plus 1.5 s to collect make 60 s, enough for one on the way out.
        if (now - lastInterstitial_ < static_cast<int64_t>(kInterstitialPacing * kTicksPerSecond)) return;
        lastInterstitial_ = now;
        Wait(kInterstitialSeconds);
    }

    void LuckyDrawPrize(int rewardID) {
        LuckyDrawGrant::Grant(rewardID, [](bool) {});
        Frames(2);  // the report goes out at the start of the next frame
        ledger_.Check(services_.cash());
        ++result_.luckyDrawPlays;
        Wait(kCollectSeconds);
    }

    void LuckyDrawVisit() {
        SceneSwitchAd();
        BoardStop();
        // A new lucky-draw day may begin while the player is here and bring new plays.
        constexpr int kMaxPlays = 200;
        // Shared by all three games, so the cap bounds the whole visit even if new plays keep
        // arriving.
        int plays = 0;
        auto ctrl = [] { return LuckyDrawCtrl::sInstance.get(); };
        // The slot machine, then the wheel: a play spends one of the day's
        // plays, an ad first when the plays left are a multiple of three.
        auto game = [&](auto count, auto prize, auto adFor, auto use, auto clear, double seconds) {
            // The controller is fetched anew on each turn, since the waits below run day checks
            // that may change its state.
            while (plays < kMaxPlays && ctrl() && (ctrl()->*count)() > 0) {
                const int rewardID = (ctrl()->*prize)();
                // A negative ID means no prize is ready; it ends this game only, and the visit
                // goes on with the next one.
                if (rewardID < 0) return;
                if (adFor((ctrl()->*count)())) {
                    // A player who watches no ads stops before the play is spent, so it remains
                    // for a later visit.
                    if (!profile_.watchesAds) return;
                    Wait(kInterstitialSeconds);
                }
                (ctrl()->*use)();
                Wait(seconds);
                (ctrl()->*clear)();
                LuckyDrawPrize(rewardID);
                ++plays;
            }
        };
        game(&LuckyDrawCtrl::GetLHJGameCount, &LuckyDrawCtrl::GetLHJRewardID, &LuckyDrawCtrl::IsLHJWatchAd,
             &LuckyDrawCtrl::UseLHJGameCount, &LuckyDrawCtrl::ClearLHJRewardID, kSlotPlaySeconds);
        game(&LuckyDrawCtrl::GetZZPGameCount, &LuckyDrawCtrl::GetZZPRewardID, &LuckyDrawCtrl::IsZZPWatchAd,
             &LuckyDrawCtrl::UseZZPGameCount, &LuckyDrawCtrl::ClearZZPRewardID, kWheelSpinSeconds);
        // The scratch cards, in the order of the list; every three an ad unlocks three more.
        for (size_t card = 0; plays < kMaxPlays && ctrl() && card < ctrl()->ggkRewardList.size(); ++card) {
            // A card already used, or one with a negative reward below, is passed over without
            // taking time or counting as a play.
            if (ctrl()->IsUsedGGKCard(static_cast<int>(card))) continue;
            if (ctrl()->GetGGKTodayUseCount() >= LuckyDrawCtrl::GGKCardsBeforeAd) {
                if (!profile_.watchesAds) break;
                Wait(kInterstitialSeconds);
                ctrl()->ResetGGKTodayUseCount();
            }
            const int rewardID = ctrl()->ggkRewardList[card];
            if (rewardID < 0) continue;
            Wait(kScratchSeconds);
            ctrl()->AddTodayUseCount();
            LuckyDrawPrize(rewardID);
            ctrl()->UsedGGKCard(static_cast<int>(card));
            ++plays;
        }
        SceneSwitchAd();
    }

    const SimulationContext& context_;
    const PlayerProfile& profile_;
    GrantLedger ledger_;
    PlayerServices services_;
    StatisticalBoard board_;
    std::mt19937_64 rng_;
    uint64_t seed_;
    Result result_;
    int day_ = 0;
    double minutesBeforeSession_ = 0;  // minutes played today before this session
    int64_t sessionStart_ = 0;         // UTC ticks
    uint64_t launches_ = 0;

    // Declared after the services it attaches to, and before the subscriptions. Destruction runs
    // in reverse, so when a failed check throws out of a session the listeners still go first,
    // then the runtime, then the services.
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::Subscription> subscriptions_;
    int64_t dayCheckDue_ = 0;       // UTC ticks of the next day check
    int64_t lastInterstitial_ = 0;  // UTC ticks

    // Never reset between sessions, because the pieces still on the board keep their departure
    // times on this scale.
    double boardTime_ = 0;  // seconds the board has run in the player's life
    std::priority_queue<Event, std::vector<Event>, std::greater<>> events_;
    uint64_t order_ = 0;
    uint64_t scene_ = 0;
    bool inBoard_ = false;
    bool spinning_ = false;
    bool tapScheduled_ = false;
    double busyUntil_ = 0;  // board time until which the player watches a video
    int adArg_ = 0;
    SuperShakeBundle bundle_;
    int nextBooster_ = kCoinWall;
    uint64_t popChain_ = 0, countdownChain_ = 0, drainChain_ = 0;
    bool drainRunning_ = false;
    bool firstTryAdd_ = false, countdownRunning_ = false, grantingFreeCoins_ = false;
    double countdownStart_ = 0;  // board time of the countdown's first pass
    int64_t nextFreeCoin_ = 0;   // local ticks of the next free coin
};

PlayerLife::PlayerLife(const SimulationContext& context, const PlayerProfile& profile, std::string name, uint64_t seed)
    : context_(context), profile_(profile), name_(std::move(name)), seed_(seed) {}

PlayerLife::~PlayerLife() = default;

// Each call builds a new Game from the same seed, so it starts the life over instead of continuing
// the previous call's.
PlayerLife::Result PlayerLife::Play(int days) { return Game(context_, profile_, name_, seed_).Play(days); }

}  // namespace economysim
