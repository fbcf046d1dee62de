// The board's rule for reporting one collected reward from the cash-reward
// queue (CoinCtrl::rewardCacheList) to the service: the queue's first entry
// is marked as sent and that mark alone committed; only then is the service
// told (WindfallSDK::LaunchEvent), after which the entry leaves the queue
// and is counted against its pool (PropCtrl::GetRewardID). A run that ends
// between the mark and the count finds the mark at its start and counts and
// drops the entry (CoinCtrl::DropSentWindfallReward): a reward is reported
// at most once. Call it at the start of a frame, where every credit before
// it has been committed, so the commit holds the mark alone.
//
//   switch (BoardRewardReport::ReportFirst(onBack)) {
//       case BoardRewardReport::Result::Reported: ...   // one reward reported and counted
//       case BoardRewardReport::Result::Empty: ...      // nothing queued
//       case BoardRewardReport::Result::NotSaved: ...   // the mark could not be saved: nothing reported
//   }
#pragma once

#include "services/WindfallSDK.h"

namespace BoardRewardReport {

enum class Result { Reported, Empty, NotSaved };

// Reports the queue's first entry; the service's answer goes to onBack.
Result ReportFirst(WindfallSDK::LaunchAction onBack);

}  // namespace BoardRewardReport
