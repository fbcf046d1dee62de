/*
 * Drives coroutine sequences and delayed calls through the engine's frame loop and checks when
 * they run and what ends them. The fixture owns a Runtime and one Blinker component; a test starts
 * a sequence on a component, steps frames of 1/60 s and compares the log or counter the body left
 * behind. StartSequence runs the body at once up to its first wait, so expected counts include one
 * step taken before any frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

using namespace engine;

namespace {

struct Blinker : Component {
    std::vector<std::string> log;
    int steps = 0;
    bool ready = false;

    Sequence Blink(int times) {
        for (int i = 0; i < times; ++i) {
            log.push_back("on@" + std::to_string(Time::frameCount()));
            co_await Wait(0.5);
            log.push_back("off@" + std::to_string(Time::frameCount()));
            co_await Wait(0.5);
        }
        log.push_back("done");
    }
    // Counts before it waits, so a start followed by n frames leaves steps n + 1 higher.
    Sequence Count() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    // The tag is taken by value so that the coroutine frame owns it and it is still valid after
    // the wait.
    Sequence Inner(std::string tag) {
        log.push_back(tag + ".start");
        co_await NextFrame();
        log.push_back(tag + ".end");
    }
    Sequence Outer() {
        co_await Inner("a");
        co_await WaitUntil([this] { return ready; });
        co_await Inner("b");
        log.push_back("outer.end");
    }
    Sequence StopsItsOwnObject() {
        log.push_back("before");
        gameObject().SetActive(false);
        log.push_back("runs to its next wait");
        co_await NextFrame();
        log.push_back("never");
    }
};

// Records, in the frame's order, where it resumes after FrameStart.
struct FrameStartRecorder : Component {
    std::vector<std::string> log;
    Sequence AtFrameStarts(int times) {
        for (int i = 0; i < times; ++i) {
            co_await FrameStart();
            log.push_back("frame start@" + std::to_string(Time::frameCount()));
        }
    }
    void Update() override { log.push_back("update@" + std::to_string(Time::frameCount())); }
};

class SequenceTest : public ::testing::Test {
protected:
    // Declared before b because members are built in order: the Runtime must exist when the object
    // is created.
    Runtime runtime;
    Blinker* b = GameObject::Create("b")->AddComponent<Blinker>();
    static constexpr float dt = 1.0f / 60;
};

TEST_F(SequenceTest, RunsAtOnceThenResumesInLaterFramesAfterItsWait) {
    b->StartSequence(b->Blink(1));
    EXPECT_EQ(b->log, (std::vector<std::string>{"on@0"}));
    runtime.RunFrames(29, dt);
    EXPECT_EQ(b->log.size(), 1u);
    runtime.RunFrames(1, dt);  // 30 frames of 1/60 s: half a second
    EXPECT_EQ(b->log.back(), "off@30");
    runtime.RunFrames(30, dt);
    EXPECT_EQ(b->log.back(), "done");
}

TEST_F(SequenceTest, FrameStartResumesFirstInTheNextFrameBeforeAnyUpdate) {
    auto* r = GameObject::Create("r")->AddComponent<FrameStartRecorder>();
    // Moves the frame count to 1; clearing the log then drops that frame's update entry, so the
    // recording begins at frame 2.
    runtime.RunFrames(1, dt);
    r->log.clear();
    r->StartSequence(r->AtFrameStarts(2));
    runtime.RunFrames(3, dt);
    EXPECT_EQ(r->log, (std::vector<std::string>{"frame start@2", "update@2", "frame start@3", "update@3", "update@4"}));
}

TEST_F(SequenceTest, StopsWhenItsObjectIsDeactivatedOrDestroyedOrThroughItsHandle) {
    SequenceHandle h = b->StartSequence(b->Count());
    runtime.RunFrames(3, dt);
    // One step at the start plus one in each of three frames.
    EXPECT_EQ(b->steps, 4);
    EXPECT_TRUE(h.IsRunning());

    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    runtime.RunFrames(3, dt);
    EXPECT_EQ(b->steps, 4) << "deactivation stops it for good";
    EXPECT_FALSE(h.IsRunning());

    h = b->StartSequence(b->Count());
    b->StopSequence(h);
    runtime.RunFrames(2, dt);
    // The new start adds the fifth step at once; the stopped handle adds none in the two frames
    // after it.
    EXPECT_EQ(b->steps, 5);

    b->StartSequence(b->Count());
    Destroy(&b->gameObject());
    runtime.RunFrames(2, dt);
    EXPECT_EQ(runtime.scheduler().sequenceCount(), 0u);
}

TEST_F(SequenceTest, AwaitingASequenceRunsItToItsEnd) {
    b->StartSequence(b->Outer());
    runtime.RunFrames(5, dt);
    // The first part ends in frame one; the other four frames pass in WaitUntil, as ready is still
    // false.
    EXPECT_EQ(b->log, (std::vector<std::string>{"a.start", "a.end"}));
    b->ready = true;
    runtime.RunFrames(3, dt);
    EXPECT_EQ(b->log, (std::vector<std::string>{"a.start", "a.end", "b.start", "b.end", "outer.end"}));
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    b->StartSequence(b->StopsItsOwnObject());
    runtime.RunFrames(2, dt);
    EXPECT_EQ(b->log, (std::vector<std::string>{"before", "runs to its next wait"}));
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObject) {
    b->gameObject().SetActive(false);
    // The handle converts to false, and the body does not run even to its first wait.
    EXPECT_FALSE(b->StartSequence(b->Count()));
    EXPECT_EQ(b->steps, 0);
}

TEST_F(SequenceTest, DelayedCallsRunOnceSurviveDeactivationAndDieWithTheirOwner) {
    int calls = 0;
    b->Invoke(0.1f, [&] { ++calls; });
    // Adds 100 rather than 1, so a cancelled call that still ran would show up clearly in the
    // total.
    InvokeHandle cancelled = b->Invoke(0.1f, [&] { calls += 100; });
    b->CancelInvoke(cancelled);
    b->gameObject().SetActive(false);
    runtime.RunSeconds(0.2, dt);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b->IsInvoking());

    // The object is still inactive here; this call is dropped because its owner is destroyed
    // before the 0.1 s pass.
    b->Invoke(0.1f, [&] { ++calls; });
    Destroy(&b->gameObject());
    runtime.RunSeconds(0.2, dt);
    EXPECT_EQ(calls, 1);
}

}  // namespace
