// One simulated player over many days, on the game's real economy: each
// session is a launch of the game (a fresh engine runtime over the player's
// store, the bootstrap's table start-up, the cash-reward SDK's start and the
// lucky-draw reports left to send), the board scene's start (a reward
// reported but not counted dropped, a layout on an empty court, an
// interrupted clear resumed, pending prize pieces popped), and then play:
// taps draw their coins through CoinCtrl, pieces come and go on the
// statistical board, collected rewards are reported by the board's rule
// (BoardRewardReport), the collect box earns slot chances, the slot machine
// spins through TakeLHJSpin and pays through PayLHJSpin (pops, fruits, the
// super shake, the court clear with the real level-up and refill), free coins
// follow FreeCoins, ads grant what their panels grant, and the lucky draw is
// played through LuckyDrawCtrl, LDDataCtrl and the reward panel's grant path
// (LuckyDrawGrant). The day checks run at launch and every 60 s of the
// player's own clock, so the 22-hour game day and lucky-draw day roll as in
// the game. After every grant the GrantLedger checks the limits.
//
//   PlayerLife life(context, *PlayerProfile::Find("engaged"), "engaged #3", seed);
//   PlayerLife::Result r = life.Play(30);   // throws InvariantFailure
//
// Game time only: nothing here sleeps. The economy is process-wide, so one
// PlayerLife plays at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/PreCoinData.h"
#include "economysim/BoardCalibration.h"
#include "economysim/PlayerProfile.h"
#include "platform/BuildSettings.h"
#include "platform/Resources.h"
#include "services/BoardRewardReport.h"

namespace economysim {

// What every player shares: the content, the build settings, the board's
// calibration and the pre-coin layouts, and the board's report rule (a test
// may put a broken one in its place).
struct SimulationContext {
    const platform::Resources* resources = nullptr;
    const platform::BuildSettings* buildSettings = nullptr;
    const BoardCalibration* calibration = nullptr;
    std::vector<PreCoinData> layouts;
    std::function<BoardRewardReport::Result(WindfallSDK::LaunchAction)> reportBoardReward = BoardRewardReport::ReportFirst;
};

class PlayerLife {
public:
    // A pool that reached its day limit: on which day, after how many minutes of play that day.
    struct PoolDry {
        int rewardID = 0;
        int day = 0;
        double minutes = 0;
    };
    struct Result {
        std::vector<double> cash;     // dollars the service granted, day by day
        std::vector<int64_t> coins;   // service coins granted, day by day
        int dayReached20 = 0;         // the day lifetime cash reached $20.00; 0: never
        std::vector<PoolDry> dry;     // day limits reached
        std::vector<PoolDry> dryForLife;  // lifetime limits reached (minutes as for dry)
        std::vector<int> granted;     // element ID - 1: events the service granted for pool ID (1-59) over the life
        int64_t taps = 0, pieces = 0, spins = 0, clears = 0, rewardsReported = 0, ads = 0, luckyDrawPlays = 0;
    };

    static constexpr double kCashGoal = 20.0;  // the redeem panel's cash goal, dollars

    PlayerLife(const SimulationContext& context, const PlayerProfile& profile, std::string name, uint64_t seed);
    ~PlayerLife();
    PlayerLife(const PlayerLife&) = delete;
    PlayerLife& operator=(const PlayerLife&) = delete;

    Result Play(int days);

private:
    class Game;
    const SimulationContext& context_;
    const PlayerProfile& profile_;
    std::string name_;
    uint64_t seed_;
};

}  // namespace economysim
