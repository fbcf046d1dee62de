/*
 * Builds the lucky-draw invitation as a popup on a canvas of its own and connects it to the HUD.
 * The panel component sits on the popup's root and holds the play and close buttons, and the menu
 * keeps that root. The link to the board goes on the menu's object and points back at the panel
 * component.
 */
#include "scenes/LDRecommendPanel.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "luckydraw/LuckyDrawShowPanel.h"
#include "scenes/LuckyDrawRecommendLink.h"
#include "scenes/UiKit.h"
#include "ui/MainMenu.h"

using engine::GameObject;
using namespace uikit;

void BuildLDRecommendPanel(MainMenu& menu) {
    engine::Runtime::BuildScope scope;  // the components wake once the panel is wired
    GameObject* canvas = GameObject::Create("LDRecommendCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kPanelSortingOrder;
    Popup p = MakePopup("LDRecommendPanel", canvas, {880, 960}, "LUCKY DRAW", "LDRecommendCloseBtn");
    AddImage(Centered("Sunburst", p.card, {640, 640}, {0, 150}), "ld_sunburst");
    AddImage(Centered("Wheel", p.card, {300, 300}, {-90, 170}), "ld_icon_wheel");
    AddImage(Centered("Gift", p.card, {220, 220}, {130, 110}), "icon_lucky_draw");
    AddInkText(Centered("Text", p.card, {760, 200}, {0, -140}),
               "Win cash and coins in the lucky draw: 20 slot plays and 20 wheel spins every day!", 42);
    engine::Button* play =
        PillButton("LDRecommendPlayBtn", p.card, {0.5f, 0}, {0, 56}, {460, 150}, "btn_green", "PLAY NOW");
    play->gameObject().AddComponent<engine::Animator>()->AddState(
        {.name = "breathe", .length = 1.2f, .loop = true, .apply = [](GameObject& go, float t) {
             // One whole sine wave fits the 1.2 s state, so the scale begins and ends at 1 and the
             // loop shows no jump: it peaks at 1.04 at t = 0.3 and dips to 0.96 at t = 0.9.
             const float s = 1 + 0.04f * std::sin(t / 1.2f * 2 * engine::Mathf::PI);
             go.transform().SetLocalScale({s, s, 1});
         }});
    auto* shown = p.root->AddComponent<LuckyDrawShowPanel>();
    shown->clickBtn = play;
    shown->closeBtn = p.close;
    menu.ldRecommendPanel = p.root;
    // The link listens while the HUD lives, whether the panel is shown or not.
    menu.gameObject().AddComponent<LuckyDrawRecommendLink>()->panel = shown;
}
