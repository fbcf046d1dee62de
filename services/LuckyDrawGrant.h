// The grant of a lucky-draw prize shown to the player, as the reward panel
// makes it: counted against its pool (LDDataCtrl::GetRewardID) and its
// report to the cash-reward service queued (LuckyDrawReports::Queue) in the
// same frame, so the two are committed together and the report goes out at
// most once, in a later frame. The game never adds a lucky-draw prize to a
// balance itself: the service grants it.
//
//   LuckyDrawGrant::Grant(37, [](bool ok) { if (!ok) NetErrorPanel::ShowPanel(); });
#pragma once

#include "services/LuckyDrawReports.h"

namespace LuckyDrawGrant {

void Grant(int rewardID, LuckyDrawReports::LaunchBack onBack);

}  // namespace LuckyDrawGrant
