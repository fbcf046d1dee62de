// Lucky-draw prizes reported to the cash-reward service at most once. The
// caller counts the prize (LDDataCtrl::GetRewardID) and queues its report in
// the same frame, so the two are committed together. The report goes out at
// the start of a later frame: its entry is marked as sent and that mark alone
// committed, then WindfallSDK::LaunchEvent is called and the entry leaves the
// queue. A run that ends in between finds the mark when it starts and drops
// that entry (counted, never reported twice: the service's call carries
// nothing by which it could refuse a repeat); entries not yet marked are
// reported then.
//
//   LDDataCtrl::GetRewardID(rewardID);
//   LuckyDrawReports::Queue(rewardID, [](bool ok) { if (!ok) NetErrorPanel::ShowPanel(); });
//   LuckyDrawReports::ResumeAtStart();   // the bootstrap, once the store is open
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

class LuckyDrawReports : public engine::Component {
public:
    static constexpr const char* kQueueKey = "ld_reward_reports";     // semicolon list: counted, not yet reported
    static constexpr const char* kSentKey = "ld_reward_report_sent";  // int 1: the first entry has been reported

    using LaunchBack = std::function<void(bool ok)>;

    // Queues the report of a prize the caller has just counted; onBack gets the service's answer.
    static void Queue(int rewardID, LaunchBack onBack = {});
    // At start-up: drops the entry an earlier run marked as sent and reports the rest.
    static void ResumeAtStart();
    // The reports not yet sent.
    static std::vector<int> Waiting();

private:
    static LuckyDrawReports* Instance();
    void Drain();
    engine::Sequence Report();

    engine::SequenceHandle reporting_;
    std::vector<LaunchBack> callbacks_;  // for the queue's entries of this run, in order (empty: none)
};
