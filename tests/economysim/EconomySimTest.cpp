// The economy simulator: the pools' limits hold over many players and days,
// a grant path that skips its count is caught and named, the same seed gives
// the same report, and the statistical board gives back its calibration.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "economy/CoinCtrl.h"
#include "economy/PreCoinData.h"
#include "economysim/BoardCalibration.h"
#include "economysim/EconomyRun.h"
#include "economysim/GrantLedger.h"
#include "economysim/PlayerLife.h"
#include "economysim/StatisticalBoard.h"
#include "engine/Runtime.h"
#include "platform/BuildSettings.h"
#include "platform/Json.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "services/WindfallSDK.h"
#include "tests/support/TempDir.h"

namespace {

using economysim::PlayerLife;
using economysim::SimulationContext;

// Reads in binary so that the text matches the file byte for byte; the tests search it for exact
// strings, and one writes it back with a single row changed.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped calibration and layouts over a content folder, as the command loads them.
struct Simulation {
    explicit Simulation(const std::filesystem::path& contentDir = platform::Resources::FindContentDir())
        : resources(contentDir) {
        // The two loaders below are given no folder, so the resources must be installed before
        // them. They are uninstalled straight after, and the runs get them through the context
        // instead.
        platform::Install({.resources = &resources});
        std::string error;
        calibration = BoardCalibration::LoadShipped(error);
        context.layouts = PreCoinData::LoadShipped();
        platform::Uninstall();
        EXPECT_TRUE(calibration) << error;
        context.resources = &resources;
        context.buildSettings = &buildSettings;
        context.calibration = &*calibration;
    }

    platform::Resources resources;
    platform::BuildSettings buildSettings;
    std::optional<BoardCalibration> calibration;
    // Holds pointers to the members above, so a Simulation has to outlive each PlayerLife made
    // from it, and a copy's context would still point into the object it was copied from.
    SimulationContext context;
};

// Over five days the pool may grant on days 1, 2 and 3, one each, and then has used its life limit
// of 3. Days 4 and 5 must add neither a grant nor another dry entry for it.
TEST(EconomySimTest, APoolLimitedToOneADayAndThreeInLifeGrantsExactlyThreeToEveryPlayer) {
    // The content with the most drawn cash pool (1: $0.01, 20 a day) limited to 1 a day, 3 in life.
    testsupport::TempDir content;
    const std::filesystem::path shipped = platform::Resources::FindContentDir();
    // The edit below needs a private copy; the shipped tables stay as they are for the other
    // tests.
    for (const char* folder : {"JsonFile", "Economy", "Board"})
        std::filesystem::copy(shipped / folder, content / folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path table = content / "JsonFile" / "DaruDeze_Windfall.json";
    std::string text = ReadAll(table);
    const std::string row = R"("id": 1, "pool_id": 1, "day_limit": 20, "life_limit": 300,)";
    // The search is exact down to the spaces. If the shipped row changes, the test stops here
    // instead of playing with limits that were never replaced.
    ASSERT_NE(text.find(row), std::string::npos);
    text.replace(text.find(row), row.size(), R"("id": 1, "pool_id": 1, "day_limit": 1, "life_limit": 3,)");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Simulation reads the table.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;

    Simulation sim(content.path());
    for (const char* profile : {"casual", "heavy"}) {
        const int players = std::string(profile) == "casual" ? 6 : 2;
        for (int i = 0; i < players; ++i) {
            SCOPED_TRACE(std::string(profile) + " " + std::to_string(i));
            // Seeds run from 100 in both profiles, so casual plays 100 to 105 and heavy 100 and
            // 101; the trace above names the player when a check fails.
            PlayerLife life(sim.context, *PlayerProfile::Find(profile), profile, 100 + static_cast<uint64_t>(i));
            const PlayerLife::Result r = life.Play(5);  // throws InvariantFailure on a day's or a life's excess
            // The array counts from zero and reward IDs from one, so entry 0 belongs to reward 1,
            // the pool limited above.
            EXPECT_EQ(r.granted[0], 3);
            int dryDays = 0;
            // Each match adds 1. The result lists a pool once for each day it ran out, so other
            // pools' entries have to be filtered out.
            for (const PlayerLife::PoolDry& dry : r.dry) dryDays += dry.rewardID == 1;
            EXPECT_EQ(dryDays, 3);  // one grant on each of three days
            EXPECT_EQ(std::count_if(r.dryForLife.begin(), r.dryForLife.end(),
                                    [](const PlayerLife::PoolDry& d) { return d.rewardID == 1; }),
                      1);
        }
    }
}

// Swaps in a report step that launches the event and drops the reward but never counts it. The
// service then holds 1 grant where the game holds 0, and the run must stop at that first
// difference.
TEST(EconomySimTest, AGrantPathThatSkipsTheCountIsCaughtWithThePlayerDayAndPool) {
    Simulation sim;
    // The board's report rule without its count against the pool.
    sim.context.reportBoardReward = [](WindfallSDK::LaunchAction onBack) {
        CoinCtrl* coins = CoinCtrl::sInstance;
        // Leaves before front() is read when there is no controller or no reward is queued.
        if (!coins || coins->rewardCacheList.empty()) return BoardRewardReport::Result::Empty;
        const int rewardID = coins->rewardCacheList.front();
        WindfallSDK::Instance()->LaunchEvent(rewardID, std::move(onBack));
        coins->RemoveWindfallReward(rewardID);
        return BoardRewardReport::Result::Reported;
    };
    PlayerLife life(sim.context, *PlayerProfile::Find("casual"), "casual #7", 7);
    try {
        // Two days are asked for, but the message expected below names day 1, so the check may not
        // wait until the life is over.
        life.Play(2);
        FAIL() << "the skipped count was not caught";
    } catch (const economysim::InvariantFailure& e) {
        const std::string what = e.what();
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // pool number after it is left open, since it depends on what the player draws.
        EXPECT_EQ(what.rfind("casual #7, day 1, pool ", 0), 0u) << what;
        EXPECT_NE(what.find("the game counted 0 today and 0 in life, the service granted 1 and 1"), std::string::npos)
            << what;
    }
}

TEST(EconomySimTest, TheSameSeedGivesTheSameReportAndAnotherSeedAnother) {
    Simulation sim;
    auto report = [&sim](uint64_t seed) {
        economysim::EconomyReport r = economysim::RunEconomy({.players = 1, .days = 2, .seed = seed}, sim.context, nullptr);
        // Both values depend on how fast the machine ran, so they are zeroed; what remains in the
        // JSON must follow from the seed alone.
        r.wallSeconds = r.playerDaysPerMinute = 0;
        return economysim::EconomyJson(r);
    };
    const std::string first = report(5);
    // The second run shares the context with the first, so equality also shows that one run leaves
    // nothing behind that changes the next.
    EXPECT_EQ(report(5), first);
    EXPECT_NE(report(6), first);
    const std::optional<platform::JsonValue> parsed = platform::ParseJson(first);
    ASSERT_TRUE(parsed);
    ASSERT_TRUE(parsed->Get("profiles"));
    // The one player asked for does not make one entry: the report has three profiles.
    EXPECT_EQ(parsed->Get("profiles")->Size(), 3u);
}

// Each origin gets its own board and 40000 pieces. The standard error of a share is at most
// sqrt(0.25 / 40000) = 0.0025, so the tolerance of 0.01 is four of them, wide enough for chance
// and narrow enough to show a wrong table.
TEST(EconomySimTest, TheStatisticalBoardsSharesStayWithinToleranceOfItsCalibration) {
    Simulation sim;
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 3});
    const BoardCalibration& table = *sim.calibration;
    for (PieceOrigin origin : {PieceOrigin::Tap, PieceOrigin::CoinPrize, PieceOrigin::Layout}) {
        SCOPED_TRACE(std::string(PieceOriginName(origin)));
        economysim::StatisticalBoard board(table);
        constexpr int kPieces = 40000;
        // Pieces come half a second apart, the last at 19999.5 s. The 1e9 passed to PopDue lies
        // far beyond that, so the loop drains every piece that is going to leave.
        for (int i = 0; i < kPieces; ++i) board.Add({.coinID = 1, .origin = origin}, i * 0.5);
        std::array<int, BoardCalibration::kExits> left{};
        double last = 0;
        while (std::optional<economysim::StatisticalBoard::Departure> d = board.PopDue(1e9)) {
            ++left[d->exit];
            EXPECT_GE(d->time, last);  // in time order
            last = d->time;
        }
        const BoardCalibration::Fate& fate = table.FateOf(origin);
        for (int e = 0; e < BoardCalibration::kExits; ++e)
            EXPECT_NEAR(static_cast<double>(left[e]) / kPieces, fate.share[e], 0.01) << "exit " << e;
        // Pieces that never leave are still on the board after the drain, so its size over the
        // number added is the share that stays.
        EXPECT_NEAR(static_cast<double>(board.size()) / kPieces, fate.Stays(), 0.01);
    }
}

TEST(EconomySimTest, ACalibrationOfAnotherFormatOrWithoutWhatTheBoardNeedsIsRefused) {
    const std::string shipped = ReadAll(platform::Resources::FindContentDir() / "Economy" / "BoardCalibration.json");
    std::string error;
    // The unedited text must parse first; otherwise the cases below could fail for a reason other
    // than their edit.
    ASSERT_TRUE(BoardCalibration::Parse(shipped, error)) << error;
    // Replaces the first occurrence only. A search text that is missing fails the test by name, so
    // a case cannot go on unnoticed with the calibration unchanged.
    auto without = [&shipped](const std::string& from, const std::string& to) {
        std::string text = shipped;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // An empty error stands for any message, as long as there is one; the others must occur
    // somewhere in the message.
    const struct {
        std::string text, error;
    } cases[] = {
        {"not json", ""},
        {"[]", "not a JSON object"},
        {without("statistical board 1", "statistical board 2"), "is not \"tilt-tower statistical board 1\""},
        {without("\"tap\":", "\"taps\":"), "origins: no \"tap\""},
        {without("\"court_clear\":", "\"clear\":"), "no \"court_clear\" object"},
    };
    for (const auto& c : cases) {
        // Cleared so that the message of the case before cannot satisfy the checks of this one.
        error.clear();
        EXPECT_FALSE(BoardCalibration::Parse(c.text, error)) << c.text.substr(0, 60);
        EXPECT_FALSE(error.empty());
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
