// The booster panels' effects on the board: the shake drops a max-size
// piece at once and shakes the board 0.7 s later; the wall raises the walls.
#include <gtest/gtest.h>

#include "board/Bumpers.h"
#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "board/EffectsManager.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/board/BoardFixture.h"
#include "ui/ItemPanel.h"
#include "ui/MainMenu.h"

namespace {

// Clicks the HUD's booster buttons and the buttons on their panels, then checks the item counts,
// the board and the logged statistics. Item 1 is the wall and item 2 the shake. A first click
// opens the panel, the panel's free or use button applies the item, and Run or Frames lets the
// timed effects arrive. The wall test spends the free use beforehand, because its panel shows the
// use button only after that.
class BoosterTest : public boardtest::BoardTest {
protected:
    MainMenu& menu() { return *engine::FindObjectOfType<MainMenu>(); }
    int MaxSizePieces() {
        int n = 0;
        for (CoinEffect* p : Pieces()) n += p->coinSize == CoinSpawner::kMaxSizeCode;
        return n;
    }
    std::vector<std::string> Sent(const std::string& operation) {
        std::vector<std::string> objects;
        for (const auto& e : env.Statistics103())
            if (e.operationCode == operation) objects.push_back(e.statisticsObject);
        return objects;
    }
};

TEST_F(BoosterTest, TheFreeShakeDropsABigPieceAndShakesTheBoardLater) {
    Run(0.5);
    ASSERT_TRUE(coins().IsItemCanFreeUse(2));
    ASSERT_TRUE(menu().shakeBtn->Click());
    auto* panel = menu().shakeItemPanel->GetComponent<ItemPanel>();
    ASSERT_TRUE(panel->freeBtn->gameObject().activeSelf());
    // The board may already hold max-size pieces, so the drop is checked as one more than this
    // count.
    const int big = MaxSizePieces();
    ASSERT_TRUE(panel->freeBtn->Click());
    EXPECT_EQ(Sent("push_shake_buy"), std::vector<std::string>{"1"});
    EXPECT_FALSE(coins().IsItemCanFreeUse(2)) << "the free use is spent";
    EXPECT_TRUE(coins().IsInItemCD(2));
    EXPECT_FALSE(menu().shakeItemPanel->activeSelf());
    EXPECT_FALSE(menu().itemFreeRedPoint[1]->activeSelf()) << "the HUD's free badge goes";
    Frames(1);
    EXPECT_EQ(MaxSizePieces(), big + 1) << "a max-size piece drops at once";
    EffectsManager& effects = *board().effectsManager;
    // With the single frame above this is about 0.62 s after the use, still short of 0.7; the next
    // 0.15 s carries it past.
    Run(0.6);
    EXPECT_FALSE(effects.shakeEverything);
    Run(0.15);
    EXPECT_TRUE(effects.shakeEverything) << "0.7 s after the use";
}

TEST_F(BoosterTest, TheWallRaisesTheWallsForItsActivePeriod) {
    // UseItem below takes the free use and leaves this granted one, which the panel's button then
    // brings from 1 to 0.
    coins().AddItemCanUseAmount(1, 1);
    coins().UseItem(1);  // the free use spent
    env.clock().AdvanceSeconds(90);
    Run(1.5);  // the walls come down at the board's next check
    ASSERT_FALSE(board().bumperWall->isOpenWall);
    ASSERT_TRUE(menu().wallBtn->Click());
    auto* panel = menu().wallItemPanel->GetComponent<ItemPanel>();
    ASSERT_TRUE(panel->useBtn->gameObject().activeSelf());
    ASSERT_TRUE(panel->useBtn->Click());
    EXPECT_EQ(Sent("push_wall_buy"), std::vector<std::string>{"1"});
    EXPECT_EQ(coins().GetItemCanUseAmount(1), 0);
    EXPECT_TRUE(board().bumperWall->isOpenWall);
    EXPECT_FALSE(menu().wallBtn->interactable) << "the HUD shows the walls' active period";
}

}  // namespace
