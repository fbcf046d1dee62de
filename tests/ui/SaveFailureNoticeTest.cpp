// While the settings store cannot save, the window says so and takes no
// taps; once a commit succeeds again, play goes on.
#include "ui/SaveFailureNotice.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "platform/FrameCommit.h"
#include "platform/MemorySettingsStore.h"
#include "tests/ui/HudFixture.h"

namespace {

// Takes one save failure from start to recovery: a press at the screen's middle is tried while
// saving works, the in-memory store is told to refuse commits, a coin is added so that the frame
// has something to save, and frames then run past the retry interval once commits work again.
class SaveFailureNoticeTest : public testsupport::HudFixture {};

TEST_F(SaveFailureNoticeTest, ShowsTheReasonAndTakesEveryPressUntilACommitSucceedsAgain) {
    Build();
    auto* notice = engine::FindObjectOfType<SaveFailureNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->panel->activeSelf());
    auto& store = dynamic_cast<platform::MemorySettingsStore&>(env.settings());
    const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    // Tried before the failure, so that a press taken later can only be put down to the panel. The
    // release keeps this press from still being held then.
    const bool takenBefore = engine::EventSystem::PointerDown(centre);
    engine::EventSystem::PointerUp(centre);

    store.FailCommits("database or disk is full");
    coins().AddCoin(1);  // a write the frame cannot save
    Run(2.0 / 60);
    ASSERT_TRUE(notice->panel->activeSelf());
    EXPECT_EQ(notice->text->text, "Your progress cannot be saved: database or disk is full");
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Info, "Your progress cannot be saved"));
    EXPECT_FALSE(takenBefore) << "the board's middle is free while the store saves";
    EXPECT_TRUE(engine::EventSystem::PointerDown(centre)) << "the panel takes the press";
    engine::EventSystem::PointerUp(centre);
    EXPECT_FALSE(board->CanSpawnCoin());

    store.FailCommits("");
    // No new write is made here, so the wait has to outlast the retry interval.
    Run(platform::FrameCommit::kRetrySeconds + 0.2);
    EXPECT_FALSE(notice->panel->activeSelf()) << "the retry saved";
    EXPECT_TRUE(store.commitError().empty());
}

}  // namespace
