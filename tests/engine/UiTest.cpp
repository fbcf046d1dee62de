/*
 * Builds small widget trees under a canvas and checks layout, pointer input, scrolling, toggles,
 * sprite sizes and the animator. The fixture makes a fresh Runtime and canvas for each test; its
 * helpers add widgets whose pivot equals their anchor and buttons that count their clicks. Presses
 * go in through EventSystem in canvas coordinates, and its return value tells whether some widget
 * took them. The expected numbers rest on a canvas of 1080 x 1920 units with its origin at the
 * lower left, so {540, 960} is the centre.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class UiTest : public ::testing::Test {
protected:
    Runtime runtime;
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A widget with an image, anchored at `anchor` of its parent.
    GameObject* Widget(const char* name, Vector2 anchor, Vector2 size, Vector2 pos, GameObject* parent = nullptr) {
        // Without a parent the widget goes directly under the fixture's canvas.
        GameObject* go = GameObject::Create(name, &(parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorsAt(anchor, size);
        // With the pivot on the anchor, pos is the distance from the parent's anchor point to the
        // same point of the widget. For {1, 1} that is corner to corner, so {-40, -60} means 40 in
        // from the right and 60 down from the top.
        rt->pivot = anchor;
        rt->SetAnchoredPosition(pos);
        go->AddComponent<Image>();
        return go;
    }
    Button* ButtonAt(const char* name, Vector2 anchor, Vector2 size, Vector2 pos, int* clicks) {
        GameObject* go = Widget(name, anchor, size, pos);
        auto* b = go->AddComponent<Button>();
        // The listener keeps only the pointer, so the counter must outlive every tap on the
        // button.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(UiTest, AnchorsPlaceWidgetsInCanvasUnits) {
    GameObject* topRight = Widget("coins", {1, 1}, {200, 100}, {-40, -60});
    Vector3 corners[4];
    topRight->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // 1080 - 40 = 1040 and 1920 - 60 = 1860; the lower-left corner lies the size of 200 x 100
    // further in, at 840 and 1760.
    EXPECT_FLOAT_EQ(corners[2].x, 1040);  // upper-right corner
    EXPECT_FLOAT_EQ(corners[2].y, 1860);
    EXPECT_FLOAT_EQ(corners[0].x, 840);
    EXPECT_FLOAT_EQ(corners[0].y, 1760);

    // Moving the Transform shows up as anchored position, and the other way.
    auto* rt = topRight->GetComponent<RectTransform>();
    topRight->transform().SetLocalPosition(topRight->transform().localPosition() + Vector3{10, 0, 0});
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -30);

    // A wider screen keeps the widget in its corner.
    Screen::Set(1440, 1920);
    // No frame runs between the resize and the check, so the layout is done by hand. The margin is
    // 30 because the move above took 10 off the original 40.
    canvas->GetComponent<Canvas>()->Layout();
    topRight->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, canvas->GetComponent<Canvas>()->size().x - 30, 1e-3);
}

TEST_F(UiTest, PressGoesToTopMostInteractableWidget) {
    int under = 0, over = 0;
    ButtonAt("under", {0.5f, 0.5f}, {400, 400}, {0, 0}, &under);
    Button* top = ButtonAt("over", {0.5f, 0.5f}, {200, 200}, {0, 0}, &over);
    // The upper button reaches 100 units from the centre and the lower one 200, so a point 150 to
    // the right hits only the lower one.
    Vector2 centre{540, 960}, edge{540 + 150, 960};

    EXPECT_TRUE(EventSystem::Tap(centre));
    EXPECT_TRUE(EventSystem::Tap(edge));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    top->interactable = false;  // still covers what lies below
    // The tap is still taken, but neither counter moves: a button that is not interactable
    // swallows the press.
    EXPECT_TRUE(EventSystem::Tap(centre));
    EXPECT_EQ(under, 1);

    top->gameObject().SetActive(false);  // hidden: the press falls through
    EXPECT_TRUE(EventSystem::Tap(centre));
    EXPECT_EQ(under, 2);

    EXPECT_FALSE(EventSystem::Tap({20, 20})) << "no widget there: the board gets it";
}

TEST_F(UiTest, PressOnChildGraphicClicksParentButtonAndReleaseElsewhereDoesNot) {
    int clicks = 0;
    Button* b = ButtonAt("btn", {0.5f, 0.5f}, {300, 120}, {0, 0}, &clicks);
    GameObject* label = GameObject::Create("label", &b->transform());
    // The label is as large as the button and lies over it, so a press at the centre lands on the
    // child and has to find its way up to the Button.
    label->AddComponent<RectTransform>()->sizeDelta = {300, 120};
    label->AddComponent<Image>();  // a raycast target inside the button
    EXPECT_TRUE(EventSystem::PointerDown({540, 960}));
    EXPECT_TRUE(b->isPressed());
    // The press began on the button but ends far outside it, which must not count as a click.
    EventSystem::PointerUp({10, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::Tap({540, 960}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirstAndMasksClip) {
    int low = 0, high = 0;
    ButtonAt("low", {0.5f, 0.5f}, {400, 400}, {0, 0}, &low);
    GameObject* popup = GameObject::Create("Popup");
    popup->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* view = Widget("viewport", {0.5f, 0.5f}, {100, 100}, {0, 0}, popup);
    // The viewport serves only to clip here; its own image must not take presses.
    view->GetComponent<Image>()->raycastTarget = false;
    view->AddComponent<RectMask>();
    // The cell is 400 wide but the mask lets only the middle 100 through, x from 490 to 590. The
    // tap at 690 is inside the cell's rectangle yet outside the mask, so it goes to the button on
    // the lower canvas.
    GameObject* cell = Widget("cell", {0.5f, 0.5f}, {400, 400}, {0, 0}, view);
    cell->AddComponent<Button>()->onClick.AddListener([&] { ++high; });

    EXPECT_TRUE(EventSystem::Tap({540, 960}));
    EXPECT_TRUE(EventSystem::Tap({540 + 150, 960}));  // outside the mask
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
}

TEST_F(UiTest, GridPlacesActiveChildrenRowByRow) {
    GameObject* list = Widget("list", {0, 1}, {900, 0}, {0, 0});
    auto* grid = list->AddComponent<GridLayout>();
    // Three cells of 300 fill the list's width of 900 exactly. The list starts with height 0, and
    // Rebuild sets it from the number of rows.
    grid->cellSize = {300, 200};
    grid->spacing = {0, 50};
    grid->constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Widget("cell", {0.5f, 0.5f}, {1, 1}, {0, 0}, list));
    cells[1]->SetActive(false);
    grid->Rebuild();
    auto pos = [&](int i) { return cells[i]->GetComponent<RectTransform>()->anchoredPosition(); };
    // Positions are cell centres measured from the list's upper-left corner, with y going down as
    // negative values. The hidden cell 1 takes no slot, so cell 2 sits in the second column at 300
    // + 150 = 450. Row two is centred at -(200 + 50 + 100) = -350.
    EXPECT_EQ(pos(0), (Vector2{150, -100}));
    EXPECT_EQ(pos(2), (Vector2{450, -100}));
    EXPECT_EQ(pos(4), (Vector2{150, -350}));  // fourth active cell opens row two
    // Two rows of 200 and one gap of 50.
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->sizeDelta.y, 450);

    // Centred rows: the short last row sits in the middle of the width.
    grid->centreRows = true;
    grid->spacing = {100, 50};
    // Three cells of 300 and two gaps of 100 make 1100, so centring leaves the full row where it
    // was, while the single cell of the last row moves to 1100 / 2 = 550.
    list->GetComponent<RectTransform>()->sizeDelta.x = 1100;
    grid->Rebuild();
    EXPECT_EQ(pos(0), (Vector2{150, -100}));   // a full row of three spans the width
    EXPECT_EQ(pos(4), (Vector2{550, -350}));   // one cell alone: in the middle
}

TEST_F(UiTest, ScrollViewMovesContentWithinItsRange) {
    GameObject* view = Widget("view", {0.5f, 0.5f}, {500, 1000}, {0, 0});
    GameObject* content = Widget("content", {0, 1}, {500, 3000}, {0, 0}, view);
    content->GetComponent<RectTransform>()->pivot = {0, 1};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    // 1 is the top of the content and 0 its bottom; a new view starts at the top.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The content is 2000 units taller than the view, so a drag of 5000 overshoots and must stop
    // at the end of the range.
    scroll->Drag({0, 5000});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 2000 units of travel, 3000 - 1000.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 1000);
}

TEST_F(UiTest, ToggleShowsItsGraphicAndNotifies) {
    GameObject* go = Widget("sound", {0.5f, 0.5f}, {100, 100}, {0, 0});
    GameObject* check = GameObject::Create("check", &go->transform());
    auto* toggle = go->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(EventSystem::Tap({540, 960}));
    // The tap switched the toggle off, since it starts on. The second argument suppresses the
    // notification, so the listener has seen only the false, while the check mark still comes
    // back.
    toggle->SetIsOn(true, false);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(check->activeSelf());
}

TEST_F(UiTest, ImageNativeSizeComesFromTheSpriteRegistry) {
    Sprites::Register({"coin_icon", "hud", {0, 0, 96, 64}});
    GameObject* go = Widget("icon", {0.5f, 0.5f}, {10, 10}, {0, 0});
    auto* image = go->GetComponent<Image>();
    image->sprite = "coin_icon";
    EXPECT_TRUE(image->SetNativeSize());
    EXPECT_EQ(go->GetComponent<RectTransform>()->size(), (Vector2{96, 64}));
    image->sprite = "missing";
    EXPECT_FALSE(image->SetNativeSize());
}

TEST_F(UiTest, AnimatorHonoursLengthsTransitionsAndRebind) {
    GameObject* go = GameObject::Create("anim");
    auto* anim = go->AddComponent<Animator>();
    anim->AddState({.name = "Idle", .loop = true});
    anim->AddState({.name = "Appear", .length = 0.5f, .next = "Idle"});
    // Show lasts a full second but gives way to Hide as soon as its bool is set, without waiting
    // for its end.
    anim->AddState({.name = "Show", .length = 1.0f, .whenBool = "hide", .toWhenBool = "Hide"});
    // The time passed to apply is in seconds: at the state's end, t = 0.25, the scale is 1 - 4 *
    // 0.25 = 0.
    anim->AddState({.name = "Hide",
                    .length = 0.25f,
                    .apply = [](GameObject& g, float t) { g.transform().SetLocalScale(Vector3::one() * (1 - 4 * t)); }});
    runtime.Tick(1 / 60.f);
    anim->Play("Appear");
    runtime.RunSeconds(0.4);
    EXPECT_TRUE(anim->IsInState("Appear"));
    runtime.RunSeconds(0.2);
    EXPECT_TRUE(anim->IsInState("Idle")) << "a state ends after its length";

    anim->Play("Show");
    anim->SetBool("hide", true);
    // Twice the length of Hide: it has no next state, so it must stay at its last pose with t held
    // at 0.25, or the scale would go below zero.
    runtime.RunSeconds(0.5);
    EXPECT_TRUE(anim->IsInState("Hide"));
    EXPECT_TRUE(anim->finished());
    EXPECT_NEAR(go->transform().localScale().x, 0, 1e-5);

    anim->Rebind();
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->GetBool("hide"));
    // The state entered by default at the start is not recorded; the last Idle comes from Rebind.
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"Appear", "Idle", "Show", "Hide", "Idle"}));

    anim->SetEnabled(false);
    anim->Play("Appear");
    runtime.RunSeconds(1);
    EXPECT_TRUE(anim->IsInState("Appear")) << "a disabled animator records the play but does not run";
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
}

}  // namespace

namespace {

TEST_F(UiTest, OffsetsMoveOneCornerAndKeepTheOther) {
    GameObject* go = GameObject::Create("View", &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    rt->pivot = {0.3f, 0.8f};  // offsets do not depend on the pivot
    rt->SetOffsetMin({20, 385});
    rt->SetOffsetMax({-20, -150});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Stretched over the canvas, the lower corner equals offsetMin, and the upper one is 1080 - 20
    // = 1060 and 1920 - 150 = 1770.
    EXPECT_FLOAT_EQ(c[0].x, 20);
    EXPECT_FLOAT_EQ(c[0].y, 385);
    EXPECT_FLOAT_EQ(c[2].x, 1060);
    EXPECT_FLOAT_EQ(c[2].y, 1770);
    rt->SetOffsetMin({0, 50});
    rt->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].y, 50);
    EXPECT_FLOAT_EQ(c[2].y, 1770) << "the upper corner stays";
    EXPECT_EQ(rt->offsetMin(), (Vector2{0, 50}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-20, -150}));
}

}  // namespace
