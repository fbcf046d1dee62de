/*
 * Counts the prize first, then moves the callback into the report queue.
 */
#include "services/LuckyDrawGrant.h"

#include "luckydata/LDDataCtrl.h"

namespace LuckyDrawGrant {

void Grant(int rewardID, LuckyDrawReports::LaunchBack onBack) {
    LDDataCtrl::GetRewardID(rewardID);
    LuckyDrawReports::Queue(rewardID, std::move(onBack));
}

}  // namespace LuckyDrawGrant
