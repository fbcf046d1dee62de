/*
 * Builds the shop's interface: a pop-up for one offer, a scrolling page for the whole list, and
 * two cards that slide in from the screen's edges. Small helpers make the shared pieces (struck
 * price, sale badge, reward icon with amount), and the builders store pointers to them in the
 * panel components, which fill in the real values later. Rewards are indexed by kind from 0 to 3
 * throughout, so icons, slots and amounts have to keep the order of kRewardIcons. The panels go on
 * the panel canvas and the cards on the menu's own object.
 */
#include "scenes/ShopPanels.h"

#include <array>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"
#include "ui/BigShopPanel.h"
#include "ui/GameObjContainer.h"
#include "ui/MainMenu.h"
#include "ui/ShopLeftBtn.h"
#include "ui/ShopPanel.h"
#include "ui/ShopRightBtn.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace uikit;

namespace {

// The icons of the four reward kinds: wall items, shake items, slot plays, coins.
const std::array<std::string, ShopPanel::kRewardKinds> kRewardIcons = {"icon_wall", "icon_shake", "slot_symbol_1",
                                                                      "icon_coin"};
const Color kStrike = Color::Hex(0xD8141A, 0.85f);

// The pre-sale price, struck through.
engine::Text* StruckPrice(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 at,
                          int fontSize) {
    // The anchor doubles as the pivot, so the offset is measured between matching edges: kTop with
    // y -600 puts the box's top 600 units below the parent's top.
    GameObject* box = Widget(name, parent, anchor, anchor, size, at);
    engine::Text* text = AddInkText(box, "Only $0", fontSize);
    text->color = Color::Hex(0x8A6A4A);
    // The line is sized from the box and not from the lettering: 368 units in a 460-wide box, 184
    // in a 230-wide one. It keeps that length whatever price is set later.
    AddImage(Centered("Strike", box, {size.x * 0.8f, 5}), "")->color = kStrike;
    return text;
}

// The sale percentage on a red burst.
engine::Text* SaleBadge(GameObject* parent, Vector2 anchor, Vector2 at, float size) {
    // The pivot is the middle, so `at` places the burst's centre: {70, -130} from a top-left
    // anchor is 70 in and 130 down.
    GameObject* badge = Widget("Sale", parent, anchor, kMiddle, {size, size}, at);
    AddImage(badge, "badge_sale");
    // The label is a child of its own so that it can tilt by 12 degrees while the burst stays
    // upright. Its box and font scale with the badge, the font size being cut to a whole number: a
    // badge of 96 gives 28.8, hence 28.
    GameObject* label = Centered("SaleText", badge, {size * 0.72f, size * 0.42f}, {0, 4});
    engine::Text* text = AddText(label, "0%", static_cast<int>(size * 0.3f));
    label->transform().SetLocalEulerAngles({0, 0, 12});
    return text;
}

// One reward kind: its icon with the amount under it.
GameObject* RewardEntry(const std::string& name, GameObject* parent, int kind, float iconSize, int fontSize) {
    // The height is the icon plus one text line of 1.2 x the font size, so an icon of 150 with
    // font 58 makes 219.6. The icon is pinned to the top and the amount to the bottom, which keeps
    // them apart at any size.
    GameObject* entry = Centered(name, parent, {iconSize, iconSize + fontSize * 1.2f});
    AddImage(Widget("Icon", entry, kTop, kTop, {iconSize, iconSize}, {0, 0}), kRewardIcons[static_cast<size_t>(kind)])
        ->preserveAspect = true;
    // Wider than the icon, so longer amounts have room: 100.8 units under an icon of 72.
    AddText(Widget("Amount", entry, {0.5f, 0}, {0.5f, 0}, {iconSize * 1.4f, fontSize * 1.2f}, {0, 0}), "0", fontSize,
            uikit::kCoinGold);
    return entry;
}

// One row with a column for each reward kind, centred. fitHeight is off because these grids get
// their height from the caller, not from their rows. The layout is returned so that the caller can
// set the top padding.
engine::GridLayout* RewardGrid(GameObject* grid, Vector2 cell, float spacing) {
    auto* layout = grid->AddComponent<engine::GridLayout>();
    layout->cellSize = cell;
    layout->spacing = {spacing, 0};
    layout->constraintCount = ShopPanel::kRewardKinds;
    layout->centreRows = true;
    layout->fitHeight = false;
    return layout;
}

// ---------------------------------------------------------------- the pop-up

GameObject* ShopPopup(GameObject* canvas) {
    // The component sits on the popup's root, the object returned here, so it goes inactive
    // together with the popup. The card holds two alternative layouts, itemPanelList[0] for a
    // single item and [1] for a bundle; the time text and the buy pill belong to both.
    Popup p = MakePopup("ShopPanel", canvas, {880, 1080}, "SPECIAL OFFER", "ShopCloseBtn");
    auto* panel = p.root->AddComponent<ShopPanel>();
    panel->closeBtn = p.close;
    panel->itemSprList = kRewardIcons;

    // A single item: its icon, large, with the amount.
    GameObject* single = Row("SingleItem", p.card, {760, 420}, 150);
    GameObject* slots = Stretched("Slots", single, 30);
    RewardGrid(slots, {240, 240}, 30)->paddingTop = 20;
    // A slot is built for each kind at the same large size. Four would need 4 x 240 + 3 x 30 =
    // 1050 units in a row 760 wide, so the sizes suit one slot on show at a time.
    for (int i = 0; i < ShopPanel::kRewardKinds; ++i) {
        GameObject* slot = Centered("Slot" + std::to_string(i), slots, {240, 240});
        engine::Image* icon = AddImage(slot, kRewardIcons[static_cast<size_t>(i)]);
        icon->preserveAspect = true;
        // Anchored to the slot's bottom edge with its pivot at the top, the amount hangs below the
        // icon. As the icon's child it is hidden along with it, and the panel needs to keep only
        // the icon.
        AddText(Widget("Amount", slot, {0.5f, 0}, kTop, {300, 90}, {0, -4}), "0", 76, uikit::kCoinGold);
        panel->singeItemImage[static_cast<size_t>(i)] = icon;
    }
    panel->itemPanelList[0] = single;

    // A bundle: its contents in a row, the sale and the pre-sale price.
    GameObject* bundle = Stretched("Bundle", p.card);
    GameObject* row = Row("Contents", bundle, {760, 420}, 150);
    GameObject* grid = Stretched("Grid", row, 20);
    panel->gridObj = RewardGrid(grid, {160, 260}, 50);
    grid->GetComponent<engine::GridLayout>()->paddingTop = 50;
    for (int i = 0; i < ShopPanel::kRewardKinds; ++i)
        panel->saleItemList[static_cast<size_t>(i)] = RewardEntry("Entry" + std::to_string(i), grid, i, 150, 58);
    panel->saleText = SaleBadge(bundle, {0, 1}, {70, -130}, 190);
    panel->oriPriceText = StruckPrice("OriPrice", bundle, kTop, {460, 80}, {0, -600}, 50);
    panel->itemPanelList[1] = bundle;

    panel->restTimeText1 = AddInkText(Widget("RestTimeText", p.card, {0.5f, 0}, {0.5f, 0}, {700, 70}, {0, 220}), "", 46);
    engine::Button* buy = PillButton("ShopBuyBtn", p.card, {0.5f, 0}, {0, 56}, {480, 150}, "btn_green", "$0");
    panel->buyBtn = buy;
    // The price is the pill's own caption, found by name. The result is used unchecked, so
    // PillButton has to go on creating a child called "Caption".
    panel->priceText = buy->gameObject().transform().Find("Caption")->gameObject().GetComponent<engine::Text>();
    // Both layouts occupy the same card, so both start hidden, and one has to be activated when an
    // offer is shown.
    single->SetActive(false);
    bundle->SetActive(false);
    return p.root;
}

// ---------------------------------------------------------------- the shop page

constexpr Vector2 kEntrySize{840, 300};

// The parts every entry has: the four amounts in a grid at `gridLeft`, and
// the price pill at the right with its caption.
struct EntryParts {
    GameObject* root;
    std::array<GameObject*, 4> amounts;
    GameObject* grid;
    engine::Button* buy;
    engine::Text* price;
};

// Builds the frame shared by small and big entries. The caller adds the picture and the other
// labels, then lists the parts in the order its own kind of entry uses.
EntryParts Entry(const std::string& name, float gridLeft, float gridWidth) {
    EntryParts e{};
    // No parent, because the entry is the root of a template.
    e.root = Centered(name, nullptr, kEntrySize);
    AddImage(e.root, "panel_row", true, true);  // drags scroll the page
    e.grid = Widget("Grid", e.root, kLeft, kLeft, {gridWidth, 260}, {gridLeft, 0});
    constexpr float kIcon = 72, kFont = 40;
    // A cell is 72 + 48 = 120 high, so a top padding of (260 - 120) / 2 = 70 centres the row in
    // the grid. A grid 300 wide gives cells of 75, one of 320 gives 80.
    RewardGrid(e.grid, {gridWidth / 4, kIcon + kFont * 1.2f}, 0)->paddingTop = (260 - kIcon - kFont * 1.2f) / 2;
    for (int i = 0; i < 4; ++i)
        e.amounts[static_cast<size_t>(i)] = RewardEntry("Amount" + std::to_string(i), e.grid, i, kIcon, static_cast<int>(kFont));
    // Set 34 below the middle to leave room for a line above it: the pill reaches up to 26, and
    // the 60-high label that both entry kinds centre at 74 begins at 44.
    e.buy = PillButton("BuyBtn", e.root, kRight, {-24, -34}, {230, 120}, "btn_green", "$0", "", 44);
    e.price = e.buy->gameObject().transform().Find("Caption")->gameObject().GetComponent<engine::Text>();
    return e;
}

// Items 1-3: parts 0-3 the amounts, 4 the price, 5 the price pill, 6 the picture (both buy).
engine::Template SmallEntry() {
    return engine::Template("SmallSellItem", [] {
        EntryParts e = Entry("SmallSellItem", 300, 300);
        GameObject* picture = Widget("OfferBtn", e.root, kLeft, kLeft, {250, 250}, {24, 0});
        auto* button = picture->AddComponent<engine::Button>();
        engine::Image* chest = AddImage(picture, "shop_chest_1", false, true);
        chest->preserveAspect = true;
        button->targetGraphic = chest;
        AddInkText(Widget("Best", e.root, kRight, kRight, {230, 60}, {-24, 74}), "BEST PRICE", 36);
        auto* parts = e.root->AddComponent<GameObjContainer>();
        // The position in this list is a part's identity, so inserting or reordering one shifts
        // the meaning of those after it.
        parts->GameObjList = {e.amounts[0], e.amounts[1], e.amounts[2], e.amounts[3], &e.price->gameObject(),
                              &e.buy->gameObject(), picture};
        return e.root;
    });
}

// Items 4 and up: parts 0-3 the amounts, 4 the sale, 5 the price, 6 the pre-sale
// price, 7 the grid, 8 the price pill, 9 the chest (both buy).
engine::Template BigEntry() {
    return engine::Template("BigSellItem", [] {
        EntryParts e = Entry("BigSellItem", 280, 320);
        GameObject* picture = Widget("OfferBtn", e.root, kLeft, kLeft, {250, 250}, {20, 0});
        auto* button = picture->AddComponent<engine::Button>();
        engine::Image* chest = AddImage(picture, "shop_chest_2", false, true);
        chest->preserveAspect = true;
        button->targetGraphic = chest;
        // The 130 badge is centred 60 in and 58 down, so it sticks out of the entry's corner by 5
        // units at the left and 7 at the top.
        engine::Text* sale = SaleBadge(e.root, {0, 1}, {60, -58}, 130);
        engine::Text* oriPrice = StruckPrice("OriPrice", e.root, kRight, {230, 60}, {-24, 74}, 36);
        auto* parts = e.root->AddComponent<GameObjContainer>();
        // The indices differ from the small entry's after the amounts: 4 is the sale here but the
        // price there. Code that reads the parts has to know which template it was given.
        parts->GameObjList = {e.amounts[0], e.amounts[1], e.amounts[2], e.amounts[3], &sale->gameObject(),
                              &e.price->gameObject(), &oriPrice->gameObject(), e.grid, &e.buy->gameObject(), picture};
        return e.root;
    });
}

// The page starts without entries. The panel gets the list as their parent and the two templates
// to make them from.
GameObject* BigShopPage(GameObject* canvas) {
    Popup p = MakePopup("BigShopPanel", canvas, {920, 1640}, "SHOP", "BigShopCloseBtn");
    auto* panel = p.root->AddComponent<BigShopPanel>();
    panel->closeBtn = p.close;
    GameObject* view = Stretched("ShopScroll", p.card);
    auto* viewRect = view->GetComponent<engine::RectTransform>();
    // Keeps the list clear of the title at the top and of the card's lower edge; on a card 1640
    // high the view is 1450 high.
    viewRect->SetOffsetMax({0, -150});
    viewRect->SetOffsetMin({0, 40});
    view->AddComponent<engine::RectMask>();
    AddImage(view, "", false, true)->color = Color::clear();  // drags anywhere in the view
    // Pinned by its top edge, so the list extends downwards as entries are added.
    GameObject* list = Widget("List", view, kTop, kTop, {kEntrySize.x, 100}, {0, 0});
    auto* layout = list->AddComponent<engine::GridLayout>();
    layout->cellSize = kEntrySize;
    layout->spacing = {0, 20};
    // A single column. Four entries take 10 + 4 x 300 + 3 x 20 = 1270 units and fit the view; a
    // fifth makes it 1590, and the page has to scroll.
    layout->constraintCount = 1;
    layout->paddingTop = 10;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = list->GetComponent<engine::RectTransform>();
    panel->sellItemParent = list;
    panel->smallSellItem = SmallEntry();
    panel->bigSellItem = BigEntry();
    return p.root;
}

// ---------------------------------------------------------------- edge buttons

// An edge button's anchored x moving from `from` to `to` over `seconds`, then `next`.
engine::AnimationState Slide(const std::string& name, float from, float to, float seconds, const std::string& next) {
    return {.name = name, .length = seconds, .apply = [from, to, seconds](GameObject& go, float t) {
                // Clamping makes the last frame land exactly on `to`, even when t runs past the
                // length.
                const float u = engine::Mathf::Clamp01(t / seconds);
                // Fast at first, then slowing: at half time the move is 75% done. The left card,
                // going from -260 to 16, is then at -53.
                const float eased = 1 - (1 - u) * (1 - u);
                if (auto* rt = go.GetComponent<engine::RectTransform>())
                    rt->SetAnchoredPosition({from + (to - from) * eased, rt->anchoredPosition().y});
            },
            .next = next};
}

// Keeps the card at one x until another state is played. The pose doesn't depend on time, so the
// length of 1 only sets the loop. Like Slide, it leaves y as it is.
engine::AnimationState HoldX(const std::string& name, float x) {
    return {.name = name, .length = 1, .loop = true, .apply = [x](GameObject& go, float) {
                if (auto* rt = go.GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
            }};
}

constexpr Vector2 kEdgeButtonSize{210, 270};
constexpr float kEdgeInset = 16;
// Must exceed the scaled width of the card, 210 x 0.8 = 168. That leaves 92 units to spare, enough
// for the left card's sale badge, which overhangs by 24 after scaling.
constexpr float kEdgeHidden = 260;  // beyond the screen's edge
// Beside the slot machine, within the HUD's top band, so the board's walls stay in sight.
constexpr float kEdgeTop = -232;     // the cards' top edge, from the screen's top
// Scaling works from the pivot, the card's outer top corner, so the inset and top edge stay put.
// The card covers 168 x 216 units and ends 448 below the screen's top, within kHudTopBand.
constexpr float kEdgeScale = 0.8f;

struct EdgeButton {
    GameObject* root;
    engine::Button* button;
    engine::Animator* animator;
};

// A card at the left (side -1) or right (side 1) edge, out of sight until its animation brings it in.
EdgeButton EdgeCard(const std::string& name, GameObject* hud, float side, const std::string& prefix) {
    const Vector2 anchor = side < 0 ? Vector2{0, 1} : Vector2{1, 1};
    // Inward is opposite in sign to the side: the left card goes from -260 to 16, the right one
    // from 260 to -16.
    const float shown = -side * kEdgeInset, hidden = side * kEdgeHidden;
    // Created at the hidden position, so the card is out of sight even before a state has run.
    GameObject* root = Widget(name, hud, anchor, anchor, kEdgeButtonSize, {hidden, kEdgeTop});
    root->transform().SetLocalScale({kEdgeScale, kEdgeScale, 1});
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = AddImage(root, "label_bg", true, true);
    button->targetGraphic->color = Color::Hex(0x2B1A55, 0.9f);
    auto* anim = root->AddComponent<engine::Animator>();
    // Appear leads into Shown and Disappear into Hidden, and those two loop until another state is
    // played. The names are prefix plus suffix, such as leftShopBtn_Appear, and whatever plays
    // them has to use exactly these.
    anim->AddState(HoldX(prefix + "_Hidden", hidden));
    anim->AddState(Slide(prefix + "_Appear", hidden, shown, 0.35f, prefix + "_Shown"));
    anim->AddState(HoldX(prefix + "_Shown", shown));
    anim->AddState(Slide(prefix + "_Disappear", shown, hidden, 0.3f, prefix + "_Hidden"));
    return {root, button, anim};
}

std::vector<engine::Ref<GameObject>> Chests(GameObject* root, int count) {
    std::vector<engine::Ref<GameObject>> parts;
    for (int i = 1; i <= count; ++i) {
        GameObject* chest = Widget("Chest" + std::to_string(i), root, kTop, kTop, {170, 150}, {0, -12});
        AddImage(chest, "shop_chest_" + std::to_string(i))->preserveAspect = true;
        // The chests lie on the same spot, so just one should be active at a time; the first is
        // until the card picks another. Index 0 of the result holds shop_chest_1.
        chest->SetActive(i == 1);
        parts.push_back(chest);
    }
    return parts;
}

void LeftButton(GameObject* hud, MainMenu& menu) {
    EdgeButton e = EdgeCard("ShopLeftBtn", hud, -1, "leftShopBtn");
    auto* left = e.root->AddComponent<ShopLeftBtn>();
    left->button = e.button;
    left->mainAni = e.animator;
    left->mainMenu = &menu;
    left->showParts = Chests(e.root, 3);  // 2, 3 and 4 kinds of reward
    left->saleText = SaleBadge(e.root, {1, 1}, {-18, -18}, 96);
    GameObject* price = Widget("Price", e.root, {0.5f, 0}, {0.5f, 0}, {180, 56}, {0, 62});
    AddImage(price, "btn_green", true);
    // The dollar sign is a separate text, so priceText takes the bare number.
    AddText(Widget("Dollar", price, kLeft, kLeft, {40, 44}, {18, 4}), "$", 34);
    left->priceText = AddText(Widget("PriceText", price, kLeft, kLeft, {110, 44}, {52, 4}), "0", 34);
    GameObject* time = Widget("Time", e.root, {0.5f, 0}, {0.5f, 0}, {180, 48}, {0, 8});
    AddImage(time, "label_bg", true)->color = Color::Hex(0x0A0618, 0.85f);
    left->restTimeText = AddText(Stretched("RestTimeText", time, 4), "00:00", 34, Color::Hex(0x9CF0FF));
    menu.shopLeftBtn = e.root;
}

void RightButton(GameObject* hud, MainMenu& menu) {
    EdgeButton e = EdgeCard("ShopRightBtn", hud, 1, "rightShopBtn");
    auto* right = e.root->AddComponent<ShopRightBtn>();
    right->button = e.button;
    right->mainAni = e.animator;
    right->mainMenu = &menu;
    // A fourth item would also need the count below raised to 4 and an image named shop_chest_4.
    right->buyItems = {6, 9, 13};
    right->showParts = Chests(e.root, 3);  // one per entry of buyItems
    GameObject* label = Widget("Label", e.root, {0.5f, 0}, {0.5f, 0}, {180, 70}, {0, 14});
    AddImage(label, "btn_orange", true);
    AddText(Widget("Text", label, kMiddle, kMiddle, {150, 50}, {0, 4}), "SALE", 38);
}

}  // namespace

// The menu receives both panels before the cards that point back to it are built. The cards are
// children of the menu's object and so share its lifetime. No BuildScope is opened here, so when
// the components wake is up to the caller.
void BuildShopPanels(MainMenu& menu, GameObject* panelCanvas) {
    menu.bigShopPanel = BigShopPage(panelCanvas);
    menu.shopPanel = ShopPopup(panelCanvas);
    GameObject* hud = &menu.gameObject();
    LeftButton(hud, menu);
    RightButton(hud, menu);
}
