#include "services/BoardRewardReport.h"

#include "common/Log.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "engine/CrashPoint.h"
#include "platform/Platform.h"

namespace BoardRewardReport {

Result ReportFirst(WindfallSDK::LaunchAction onBack) {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins || coins->rewardCacheList.empty()) return Result::Empty;
    platform::SettingsStore& store = platform::Settings();
    const int rewardID = coins->rewardCacheList.front();
    // The service is told only once the mark is in the file: a run that
    // ends after this counts the reward and drops it, and never reports it
    // twice (the service's call carries nothing that would let it refuse a
    // repeat).
    coins->MarkFirstWindfallRewardSent();
    if (!store.commitError().empty() || !store.Commit()) {
        coins->UnmarkFirstWindfallRewardSent();
        return Result::NotSaved;
    }
    engine::CrashPoint("reward.report");  // marked as sent, not yet reported
    WindfallSDK::Instance()->LaunchEvent(rewardID, std::move(onBack));
    Log::print("windfall want", rewardID);
    engine::CrashPoint("reward.sent");  // reported, not yet counted
    coins->RemoveWindfallReward(rewardID);
    PropCtrl::GetRewardID(rewardID);
    return Result::Reported;
}

}  // namespace BoardRewardReport
