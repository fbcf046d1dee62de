/*
 * Builds the cover as one canvas, from back to front: a backdrop, turning rays, a glow, the coin
 * and two lines of text. Once all the graphics exist, a single pass turns off their raycast
 * targets, so a graphic added after that pass would need its own switched off by hand. The root
 * that is returned carries both the canvas and the Loading component.
 */
#include "scenes/LoadingCover.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/UiKit.h"
#include "shell/Loading.h"

using engine::Color;
using engine::GameObject;
using uikit::AddImage;
using uikit::AddText;
using uikit::Centered;

namespace {
constexpr int kCoverSortingOrder = 100;  // above the HUD, the panels and the messages
}

GameObject* BuildLoadingCover() {
    GameObject* cover = GameObject::Create("LoadingCover");
    auto* canvas = cover->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kCoverSortingOrder;
    canvas->opaque = true;  // the window's first frame is the cover alone
    GameObject* backdrop = uikit::Stretched("Backdrop", cover);
    AddImage(backdrop, "")->color = Color::Hex(0x2A1450);
    // The rays, the glow and the coin share the centre (0, 60), so the rays turn about the coin's
    // middle; they are created in this order because later siblings are drawn over earlier ones.
    GameObject* rays = Centered("Rays", cover, {1500, 1500}, {0, 60});
    AddImage(rays, "cover_rays")->color = Color::Hex(0xFFFFFF, 0.5f);
    rays->AddComponent<engine::Animator>()->AddState(
        {.name = "turn", .length = 1, .loop = true, .apply = [](GameObject& go, float t) {
             go.transform().SetLocalEulerAngles({0, 0, -12 * t});
         }});
    AddImage(Centered("Glow", cover, {640, 640}, {0, 60}), "cover_glow")->color = Color::Hex(0xFFE070, 0.6f);
    AddImage(Centered("Coin", cover, {420, 420}, {0, 60}), "cover_coin");
    auto* title = AddText(Centered("Title", cover, {980, 200}, {0, 440}), "TILT TOWER", 150, uikit::kCoinGold);
    title->outlineColor = Color::Hex(0x3A1A00);
    AddText(Centered("Loading", cover, {600, 80}, {0, -300}), "Loading...", 54, uikit::kCream)->outlineColor =
        Color::Hex(0x1A0A30);
    // Everything shows, nothing takes a tap: the game below runs as it would without the cover.
    for (engine::Graphic* graphic : cover->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
    cover->AddComponent<Loading>();
    return cover;
}
