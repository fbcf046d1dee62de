// Every text of the board's HUD and panels fits its box when drawn, at the
// two portrait sizes the game is made for, with the longest values a player
// meets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/CoinManager.h"
#include "common/GameFlags.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AtlasIndex.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/BoardPanels.h"
#include "scenes/MainHud.h"
#include "scenes/MessagePanels.h"
#include "services/WindfallSDK.h"
#include "tests/support/GameTestEnvironment.h"
#include "economy/CoinCtrl.h"
#include "ui/MainMenu.h"
#include "ui/ShopPanel.h"
#include "ui/MessageBox.h"
#include "ui/NetErrorPanel.h"

namespace {

// Opens the panels together over the HUD, draws one frame and reads the renderer's own list of
// texts that passed their boxes.
TEST(PanelTextTest, EveryTextFitsItsBoxAt540x960And1080x1920) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Built anew for each size and destroyed at the end of the pass, along with the runtime
        // that owns the renderer.
        testsupport::GameTestEnvironment env;
        engine::Assets::SetRoot(TT_CONTENT_DIR);
        ASSERT_GT(engine::AtlasIndex::LoadAll(), 0);
        ASSERT_EQ(env.StartEconomy(), "");
        std::string error;
        auto created = engine::render::Renderer::Create(
            {.window = {.width = size.width, .height = size.height, .offscreen = true}}, error);
        ASSERT_TRUE(created) << error;
        engine::render::Renderer* renderer = env.runtime().AddSystem(std::move(created));

        // The longest balances the displays and the redeem goals show.
        env.settings().SetString(WindfallSDK::KeyLocalWindfallCash, "9999.99");
        env.settings().SetInt(WindfallSDK::KeyLocalWindfallCoin, 8999999);
        GameFlags::IsMoneyUser = true;
        engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        MainMenu* menu = BuildMainHud();
        // Needs the menu, so the HUD is built first.
        BuildBoardPanels(*menu);
        BuildMessagePanels();
        env.runtime().Tick(1.0f / 60);
        // The baseline: what is drawn with the panels built but not yet opened.
        const int hudGraphics = renderer->lastFrame().uiGraphics;

        // No tick runs from here to the measured one, so the long values and the opened panels all
        // meet in a single frame.
        menu->curCoinText->text = "99999 Nickels";
        menu->nextCoinTimeText->text = "next in :20S";
        for (const auto& cooldown : menu->itemCDTextList) cooldown->text = "End in:14400s";
        menu->PlayRestCoinAni(2, 999);
        menu->PlayAddCountAni(1, 12.75f);
        menu->OnOpenSetting();
        menu->OnOpenRedeemPanel();
        menu->OpenFruitPanel();
        menu->ShowRatingPanel();
        MessageBox::ShowMessage(MainMenu::kNoCashMessage);
        NetErrorPanel::ShowPanel();
        // The boosters with a large stock, the coin panel, a super-shake bundle,
        // the dearest offer in the pop-up and on the left button, the shop page.
        CoinCtrl::sInstance->AddItemCanUseAmount(1, 999);
        CoinCtrl::sInstance->AddItemCanUseAmount(2, 999);
        // The stock is added first, so that there is an item to use.
        CoinCtrl::sInstance->UseItem(1);
        menu->OnOpenWall();
        menu->OnShakeGround();
        menu->OpenBuyCoinPanel();
        menu->TestShowSuperShakeReward();
        env.settings().SetInt(GameFlags::KeyABplan, 2);
        ShopPanel::ActiveItem();
        // Stored after ActiveItem() has run, so that its call cannot replace the 17; the pop-up
        // and the left button then concern the same offer.
        env.settings().SetInt(ShopPanel::kActiveItemKey, 17);
        menu->TryShowBuyItem(true);
        menu->ShowShopItem(17);
        menu->OnOpenBigShop();
        env.runtime().Tick(1.0f / 60);

        // Joined into one message, so that a failure names every overflowing text at once.
        std::string overflowing;
        for (const std::string& text : renderer->lastFrame().overflowingTexts) overflowing += "\n  " + text;
        EXPECT_TRUE(overflowing.empty()) << "texts past their box:" << overflowing;
        // Guards against an empty success: panels that failed to open would report no overflow
        // either. With 80 graphics in the baseline, for example, at least 181 must be drawn now.
        EXPECT_GT(renderer->lastFrame().uiGraphics, hudGraphics + 100) << "the panels were drawn";
        // The flag is static and outlives the environment, so it is put back by hand for the next
        // pass and for later tests.
        GameFlags::IsMoneyUser = false;
    }
}

// Checks the report that the test above relies on, with four labels whose outcome is known
// beforehand.
TEST(PanelTextTest, ATextTooBigForItsBoxIsReportedUnlessItMayShrink) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Runtime runtime;
    engine::Assets::SetRoot(TT_CONTENT_DIR);
    std::string error;
    auto created = engine::render::Renderer::Create({.window = {.width = 270, .height = 480, .offscreen = true}}, error);
    ASSERT_TRUE(created) << error;
    engine::render::Renderer* renderer = runtime.AddSystem(std::move(created));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Puts a text of size 48 in a box 60 high at the canvas's centre. The labels overlap, which
    // does not matter, as each is held against its own box. The text is returned so that a caller
    // can still change it before the first frame.
    auto label = [canvas](const char* name, const char* text, float width) {
        engine::GameObject* go = engine::GameObject::Create(name, &canvas->transform());
        go->AddComponent<engine::RectTransform>()->SetAnchorsAt({0.5f, 0.5f}, {width, 60});
        auto* t = go->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = 48;
        return t;
    };
    label("Fits", "OK", 300);
    // A single word has no space to wrap at, so it runs past the 120 width.
    label("TooWide", "Unbreakable", 120);
    // These words do wrap, but two lines of size 48 already need about 96 of the 60 units of
    // height.
    label("TooTall", "one two three four five", 200);
    // The same word and width as TooWide, so that bestFit alone accounts for its absence from the
    // report.
    label("Shrinks", "Unbreakable", 120)->bestFit = true;
    runtime.RunFrames(1);
    // The whole list is compared, so an extra entry, a missing one or a changed order fails too.
    // Each entry is the object's name, a colon and its text.
    EXPECT_EQ(renderer->lastFrame().overflowingTexts,
              (std::vector<std::string>{"TooWide: Unbreakable", "TooTall: one two three four five"}));
}

}  // namespace
