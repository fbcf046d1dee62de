// A store for tests: it records each purchase asked for and answers only
// when the test says so, as a real store answers in a later frame.
//
//   store.Answer(platform::PurchaseResult::Purchased);   // the oldest waiting purchase
//   EXPECT_EQ(store.requests().back().productId, "shop_item_4");
#pragma once

#include <deque>
#include <vector>

#include "platform/PurchaseStore.h"

namespace testsupport {

class ScriptedPurchaseStore final : public platform::PurchaseStore {
public:
    void Purchase(const platform::PurchaseRequest& request, Callback done) override {
        requests_.push_back(request);
        waiting_.push_back(std::move(done));
    }

    // Answers the oldest waiting purchase; false when none waits.
    bool Answer(platform::PurchaseResult result) {
        if (waiting_.empty()) return false;
        Callback done = std::move(waiting_.front());
        waiting_.pop_front();
        if (done) done(result);
        return true;
    }

    // Answers the oldest waiting purchase twice, as a faulty store might.
    bool AnswerTwice(platform::PurchaseResult result) {
        if (waiting_.empty()) return false;
        Callback done = std::move(waiting_.front());
        waiting_.pop_front();
        if (done) {
            done(result);
            done(result);
        }
        return true;
    }

    const std::vector<platform::PurchaseRequest>& requests() const { return requests_; }
    size_t waiting() const { return waiting_.size(); }
    void Clear() {
        requests_.clear();
        waiting_.clear();
    }

private:
    std::vector<platform::PurchaseRequest> requests_;
    std::deque<Callback> waiting_;
};

}  // namespace testsupport
