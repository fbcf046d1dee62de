// Where the HUD's pieces land on screens of every shape: the floating "+"
// labels, anywhere in their random range, keep clear of the buttons, the
// lucky-draw tip and the counters, and stay on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MainHud.h"
#include "tests/ui/HudFixture.h"

namespace {

using testsupport::HudFixture;

struct Box {
    float x0, y0, x1, y1;  // canvas units
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(engine::GameObject& go) {
    engine::Vector3 c[4];
    go.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

struct Size {
    int width, height;
};

class HudLayoutTest : public HudFixture, public ::testing::WithParamInterface<Size> {};

TEST_P(HudLayoutTest, GainLabelsAnywhereInTheirRangeKeepClearOfTheButtonsTheTipAndTheCounters) {
    {
        engine::Screen::Set(GetParam().width, GetParam().height);
        Build();
        menu->ShowLDBtnTips();
        Run(1.0 / 60);
        std::vector<std::pair<std::string, Box>> others;
        for (const engine::Ref<engine::Button>& button : {menu->ldBtn, menu->redeemBtn, menu->bigShopBtn, menu->wallBtn,
                                                          menu->shakeBtn, menu->settingBtn})
            others.emplace_back(button->gameObject().name, BoxOf(button->gameObject()));
        others.emplace_back("LDTips", BoxOf(*menu->ldTips));
        for (const auto& cooldown : menu->itemCDTextList) others.emplace_back("CDText", BoxOf(cooldown->gameObject()));
        for (const char* path : {"SlotMachine/LHJCount", "SlotMachine/RestCoin", "CoinCounter", "LevelBadge",
                                 "NextCoinTimeText", "MoneyPanel"}) {
            engine::Transform* part = menu->gameObject().transform().Find(path);
            ASSERT_NE(part, nullptr) << path;
            others.emplace_back(path, BoxOf(part->gameObject()));
        }
        const engine::Vector2 canvas = menu->gameObject().GetComponent<engine::Canvas>()->size();

        // The label (280 x 90, growing to 1.1 times) at the corners of x in [-300, 300), y in [-400, 0).
        const engine::Vector3 root = menu->addCoinAniParent->transform().position();
        for (float x : {-300.0f, 299.0f})
            for (float y : {-400.0f, -1.0f}) {
                const float halfW = 140 * 1.1f, halfH = 45 * 1.1f;
                const Box label{root.x + x - halfW, root.y + y - halfH, root.x + x + halfW, root.y + y + halfH};
                EXPECT_TRUE(label.x0 >= 0 && label.x1 <= canvas.x && label.y0 >= 0 && label.y1 <= canvas.y) << x << ", " << y;
                for (const auto& [name, box] : others) EXPECT_FALSE(label.Overlaps(box)) << name << " at " << x << ", " << y;
            }
    }
}

// Everything the HUD keeps on screen lies in its top or bottom band, so the
// board between them (its walls, its ledge, the collect box) stays in sight;
// the edge offer cards are checked where they slide in to.
TEST_P(HudLayoutTest, TheHudKeepsToItsTopAndBottomBands) {
    engine::Screen::Set(GetParam().width, GetParam().height);
    Build();
    menu->ShowLDBtnTips();
    for (const char* edge : {"ShopLeftBtn", "ShopRightBtn"})
        if (engine::Transform* card = menu->gameObject().transform().Find(edge)) {
            card->gameObject().SetActive(true);
            card->gameObject().GetComponent<engine::Animator>()->Play(edge[4] == 'L' ? "leftShopBtn_Shown" : "rightShopBtn_Shown");
        }
    Run(1.0 / 60);
    const float height = menu->gameObject().GetComponent<engine::Canvas>()->size().y;
    for (const char* path : {"WallBtn", "ShakeBtn", "BigShopBtn", "LDBtn", "RedeemBtn", "LDTips", "WallBtn/CDText",
                             "ShakeBtn/CDText", "WallBtn/FreeBadge"}) {
        engine::Transform* part = menu->gameObject().transform().Find(path);
        ASSERT_NE(part, nullptr) << path;
        EXPECT_LE(BoxOf(part->gameObject()).y1, kHudBottomBand) << path;
    }
    for (const char* path : {"CoinCounter", "LevelBadge", "NextCoinTimeText", "MoneyPanel", "SettingBtn", "SlotMachine",
                             "SlotMachine/LHJCount", "SlotMachine/RestCoin", "ShopLeftBtn", "ShopRightBtn"}) {
        engine::Transform* part = menu->gameObject().transform().Find(path);
        ASSERT_NE(part, nullptr) << path;
        // The cards are scaled about their top corner: their drawn bottom edge is the one that counts.
        engine::Vector3 c[4];
        part->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        EXPECT_GE(std::min(c[0].y, c[1].y), height - kHudTopBand) << path;
    }
}

// 3:4, 16:9, 20:9 and 22:9.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(Size{1536, 2048}, Size{540, 960}, Size{1080, 2400}, Size{1080, 2640}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
