// Events: a subscription lasts as long as its owner keeps it, a listener
// removed during a call is not called, and a process-wide event starts each
// runtime with no listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/PersistentInstance.h"
#include "engine/Runtime.h"

namespace {

// Value 1 reaches both listeners in the order they subscribed. The block's end drops the scoped
// one, so 2 reaches only the kept one, and 4 reaches nobody.
TEST(EventTest, ASubscriptionListensUntilItIsResetOrDestroyed) {
    engine::Event<int> event;
    std::vector<std::string> heard;
    engine::Subscription kept = event.Subscribe([&](int v) { heard.push_back("kept " + std::to_string(v)); });
    {
        engine::Subscription scoped = event.Subscribe([&](int v) { heard.push_back("scoped " + std::to_string(v)); });
        event.Invoke(1);
    }
    event.Invoke(2);
    // Moving hands the subscription over without a gap: 3 is still heard, and from here on
    // resetting the new handle is what ends it.
    engine::Subscription moved = std::move(kept);
    event.Invoke(3);
    moved.reset();
    event.Invoke(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept 1", "scoped 1", "kept 2", "kept 3"}));
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(EventTest, AListenerRemovedDuringACallIsNotCalledAndOneAddedWaitsForTheNext) {
    engine::Event<> event;
    std::vector<std::string> heard;
    // Declared ahead of the first listener because that lambda captures both by reference; second
    // is filled in before the first Invoke.
    engine::Subscription second;
    engine::Subscription added;
    engine::Subscription first = event.Subscribe([&] {
        heard.push_back("first");
        second.reset();
        // The guard keeps this to one subscription over both calls. The first call yields only
        // "first", as second is removed before its turn and added has to wait; the next call
        // yields "first" and "added".
        if (!added) added = event.Subscribe([&] { heard.push_back("added"); });
    });
    second = event.Subscribe([&] { heard.push_back("second"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(EventTest, AnEventMayGoBeforeItsSubscriptions) {
    engine::Subscription outlives;
    {
        engine::Event<> event;
        outlives = event.Subscribe([] {});
    }
    outlives.reset();  // the event is gone: nothing to remove (AddressSanitizer checks)
    EXPECT_FALSE(outlives);
}

// Lives as long as the process, so a listener would carry over from one runtime to the next if the
// start of a runtime did not clear it.
engine::ProcessEvent<> processEvent;

TEST(EventTest, AProcessEventAndAPersistentInstanceStartEachRuntimeAfresh) {
    struct Service : engine::Component {};
    int calls = 0;
    Service* first = nullptr;
    {
        engine::Runtime runtime;
        runtime.RegisterScene("Other", [] {});
        processEvent.AddListener([&] { ++calls; });
        processEvent.Invoke();
        first = engine::PersistentInstance<Service>("Service");
        EXPECT_EQ(engine::PersistentInstance<Service>("Service"), first) << "one instance per run";
        runtime.LoadSceneNow("Other");
        EXPECT_EQ(engine::PersistentInstance<Service>("Service"), first) << "it survives scene loads";
    }
    // The first runtime ended with the block above. Were its listener still attached, the Invoke
    // below would raise calls to 2.
    engine::Runtime runtime;
    processEvent.Invoke();
    EXPECT_EQ(calls, 1) << "the listener of the previous runtime is gone";
    Service* second = engine::PersistentInstance<Service>("Service");
    ASSERT_NE(second, nullptr);
    // Looks the object up by name instead of comparing with first, which points at a destroyed
    // component whose address may have been used again.
    EXPECT_EQ(engine::GameObject::Find("Service"), &second->gameObject());
}

}  // namespace
