/*
 * Keeps a stored list of prize IDs and sends them one at a time from a single sequence. Queue
 * appends an ID and Drain starts Report unless it is running; Report marks, commits, sends and
 * removes the front entry until the list is empty.
 */
#include "services/LuckyDrawReports.h"

#include <string>

#include "common/Log.h"
#include "engine/CrashPoint.h"
#include "engine/Debug.h"
#include "engine/PersistentInstance.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"
#include "services/WindfallSDK.h"

namespace {
platform::SettingsStore& Store() { return platform::Settings(); }
void SaveQueue(const std::vector<int>& queue) { platform::WriteIntList(Store(), LuckyDrawReports::kQueueKey, queue); }
}  // namespace

LuckyDrawReports* LuckyDrawReports::Instance() {
    return engine::PersistentInstance<LuckyDrawReports>("LuckyDrawReports");
}

std::vector<int> LuckyDrawReports::Waiting() { return platform::ReadIntList(Store(), kQueueKey); }

void LuckyDrawReports::Queue(int rewardID, LaunchBack onBack) {
    std::vector<int> queue = Waiting();
    queue.push_back(rewardID);
    SaveQueue(queue);
    LuckyDrawReports* reports = Instance();
    // Pads with empty callbacks for entries left by an earlier run, so that callbacks_ lines up
    // with the queue. With two old entries and one new, the size is 3: resize to 2, then append
    // the new callback third.
    reports->callbacks_.resize(queue.size() - 1);
    reports->callbacks_.push_back(std::move(onBack));
    reports->Drain();
}

void LuckyDrawReports::ResumeAtStart() {
    std::vector<int> queue = Waiting();
    if (Store().GetInt(kSentKey, 0) == 1) {
        if (!queue.empty()) {
            engine::Debug::LogWarning("lucky-draw prize " + std::to_string(queue.front()) +
                                      " was reported as the last run ended; it is not reported again");
            queue.erase(queue.begin());
            SaveQueue(queue);
        }
        // Cleared even when the list is empty, or the mark would count against the next prize
        // queued.
        Store().SetInt(kSentKey, 0);
    }
    if (!queue.empty()) Instance()->Drain();
}

void LuckyDrawReports::Drain() {
    // A second sequence running beside the first could send the same front entry twice.
    if (!reporting_.IsRunning()) reporting_ = StartSequence(Report());
}

engine::Sequence LuckyDrawReports::Report() {
    platform::SettingsStore& store = Store();
    for (;;) {
        // At the start of a frame everything before it, the prize's count
        // and this entry among them, has been committed.
        co_await engine::FrameStart();
        std::vector<int> queue = Waiting();
        if (queue.empty()) break;
        store.SetInt(kSentKey, 1);
        // The mark must be committed before the service is called. If that fails, it is taken back
        // and the entry stays queued until the store's error clears.
        if (!store.commitError().empty() || !store.Commit()) {
            store.SetInt(kSentKey, 0);
            co_await engine::WaitUntil([&store] { return store.commitError().empty(); });
            continue;
        }
        engine::CrashPoint("ld.report");  // marked as sent, not yet reported
        const int rewardID = queue.front();
        LaunchBack onBack;
        // Empty when the waiting entries come from an earlier run.
        if (!callbacks_.empty()) {
            onBack = std::move(callbacks_.front());
            callbacks_.erase(callbacks_.begin());
        }
        WindfallSDK::Instance()->LaunchEvent(
            rewardID, [onBack = std::move(onBack)](bool ok, const std::optional<WindfallSDK::RewardInCustomEvent>&) {
                if (onBack) onBack(ok);
            });
        Log::print("ldreward want", rewardID);
        queue.erase(queue.begin());
        SaveQueue(queue);
        store.SetInt(kSentKey, 0);
    }
    reporting_ = {};
}
