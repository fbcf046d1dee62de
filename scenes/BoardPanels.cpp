/*
 * Builds the board scene's pop-up panels in code and hands their roots to MainMenu.
 * BuildBoardPanels makes one canvas and runs a builder for each panel; the builder makes the
 * pop-up frame, adds the panel's component, then creates the widgets and stores pointers to them
 * in the component's fields. Nothing here reacts to a press: that is left to the components, which
 * work with the pointers they were given. Creation order matters, because later siblings are drawn
 * over earlier ones.
 */
#include "scenes/BoardPanels.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/ShopPanels.h"
#include "scenes/UiKit.h"
#include "ui/BuyCoinPanel.h"
#include "ui/FruitPanel.h"
#include "ui/GameObjContainer.h"
#include "ui/ItemPanel.h"
#include "ui/MainMenu.h"
#include "ui/RatingPanel.h"
#include "ui/RedeemPanel.h"
#include "ui/SettingPanel.h"
#include "ui/StarChanging.h"
#include "ui/StarClickHandler.h"
#include "ui/SuperShakePanel.h"
#include "ui/ToggleButton.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace uikit;

namespace {

// ---------------------------------------------------------------- settings

// A switch at the right of a row: the green "on" and the grey "off" track.
ToggleButton* Switch(const std::string& name, GameObject* row) {
    // The switch is 190 wide and ends 28 from the row's right edge, so in a 760 wide row it starts
    // at 542, clear of the label, which ends at 490.
    GameObject* go = Widget(name, row, kRight, kRight, {190, 96}, {-28, 0});
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = AddImage(go, "", false, true);
    button->targetGraphic->color = Color::clear();  // the hit area; the tracks show the state
    auto* toggle = go->AddComponent<ToggleButton>();
    toggle->clickBtn = button;
    toggle->selObj = Stretched("On", go);
    AddImage(toggle->selObj.get(), "toggle_on");
    toggle->unSelObj = Stretched("Off", go);
    AddImage(toggle->unSelObj.get(), "toggle_off");
    // Called after both tracks are assigned, so the switch starts as on with the pair in place.
    toggle->SetSelected(true);
    return toggle;
}

GameObject* SwitchRow(const std::string& name, GameObject* card, float top, const std::string& icon,
                      const std::string& label) {
    // top is the distance from the card's top edge: rows 150 high at 140 and 310 leave a gap of
    // 20.
    GameObject* row = Row(name, card, {760, 150}, top);
    AddImage(Widget("Icon", row, kLeft, kLeft, {112, 112}, {24, 0}), icon);
    AddInkText(Widget("Label", row, kLeft, kLeft, {330, 80}, {160, 0}), label, 52, engine::TextAnchor::MiddleLeft);
    return row;
}

GameObject* SettingsPanel(GameObject* canvas) {
    Popup p = MakePopup("SettingPanel", canvas, {880, 1000}, "SETTINGS", "SettingCloseBtn");
    auto* panel = p.root->AddComponent<SettingPanel>();
    panel->closeBtn = p.close;
    panel->soundToggle = Switch("SoundToggle", SwitchRow("SoundRow", p.card, 140, "icon_sound_on", "Sound"));
    panel->musicToggle = Switch("MusicToggle", SwitchRow("MusicRow", p.card, 310, "icon_music", "Music"));
    // One size for the three buttons; they are placed 150 apart, so a height of 124 leaves 26
    // between them.
    const Vector2 size{640, 124};
    panel->contactBtn = PillButton("ContactBtn", p.card, kMiddle, {0, -40}, size, "btn_blue", "CONTACT US", "icon_mail");
    panel->privacyBtn =
        PillButton("PrivacyBtn", p.card, kMiddle, {0, -190}, size, "btn_green", "PRIVACY POLICY", "icon_privacy");
    panel->termsBtn = PillButton("TermsBtn", p.card, kMiddle, {0, -340}, size, "btn_green", "TERMS OF USE", "icon_terms");
    return p.root;
}

// ---------------------------------------------------------------- redeem

struct Goal {
    // Borrowed pointers: the row's objects belong to the scene, and this struct just carries them
    // to RedeemPanelView.
    engine::Text* progress;
    engine::Image* bar;
    engine::Button* button;
};

// One goal: its picture, its name, a bar with the progress on it, and its button.
Goal GoalRow(GameObject* card, const std::string& name, float top, const std::string& icon, const std::string& label,
             const std::string& buttonName, const std::string& pill, const std::string& caption) {
    // Across the 800 wide row the picture ends at 162, the label and the bar run from 180 to 510,
    // and the button starts at 538 (800 - 22 - 240).
    GameObject* row = Row(name, card, {800, 220}, top);
    AddImage(Widget("Icon", row, kLeft, kLeft, {140, 140}, {22, 0}), icon)->preserveAspect = true;
    AddInkText(Widget("Label", row, kLeft, kLeft, {330, 64}, {180, 44}), label, 46, engine::TextAnchor::MiddleLeft);
    GameObject* track = Widget("Bar", row, kLeft, kLeft, {330, 52}, {180, -30});
    AddImage(track, "bar_bg", true);
    GameObject* fillObject = Stretched("Fill", track, 3);
    engine::Image* fill = AddImage(fillObject, "bar_fill");
    // A filled image shows the share given by fillAmount, from 0 to 1, so progress can change
    // without resizing the object. The bar starts empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillAmount = 0;
    // Created after the fill, so the text is drawn on top of it.
    engine::Text* progress = AddText(Stretched("ProgressText", track, 4), "", 32);
    engine::Button* button = PillButton(buttonName, row, kRight, {-22, 0}, {240, 104}, pill, caption, "", 32);
    return {progress, fill, button};
}

GameObject* RedeemPanelView(GameObject* canvas, MainMenu& menu) {
    Popup p = MakePopup("RedeemPanel", canvas, {900, 1100}, "REDEEM", "RedeemCloseBtn");
    auto* panel = p.root->AddComponent<RedeemPanel>();
    panel->closeBtn = p.close;
    panel->mainMenu = &menu;
    // Rows 220 high start 235 apart, which leaves 15 between them. The last ends at 835, above the
    // lucky button, whose top is at 912 (1100 - 64 - 124).
    const Goal coins = GoalRow(p.card, "CoinGoal", 145, "icon_token", "Coins", "GiftCardBtn", "btn_blue", "GIFT CARD");
    const Goal cash = GoalRow(p.card, "CashGoal", 380, "icon_cash", "Cash", "CashOutBtn", "btn_green", "CASH OUT");
    const Goal fruits = GoalRow(p.card, "FruitGoal", 615, "fruit_1", "Fruits", "FruitsBtn", "btn_orange", "VIEW");
    panel->coinBtn = coins.button;
    panel->cashBtn = cash.button;
    panel->fruitBtn = fruits.button;
    panel->coinProgressText = coins.progress;
    panel->cashProgressText = cash.progress;
    panel->fruitProgressText = fruits.progress;
    // Index 0 is coins, 1 cash and 2 fruits, the same order as the rows.
    panel->progressBars = {coins.bar, cash.bar, fruits.bar};
    panel->luckyBtn =
        PillButton("LuckyBtn", p.card, {0.5f, 0}, {0, 64}, {760, 124}, "btn_orange", "MORE REWARDS SOON", "icon_lucky_draw");
    return p.root;
}

// ---------------------------------------------------------------- fruits

engine::Template FruitCell() {
    // The cell has no parent here: FruitPanelView gives the panel this template and the grid
    // separately, as cloneObj and cloneParent.
    return engine::Template("FruitCell", [] {
        GameObject* cell = Centered("FruitCell", nullptr, {180, 180});
        AddImage(cell, "fruit_cell", true);
        GameObject* fruit = Centered("Fruit", cell, {136, 136}, {0, 4});
        AddImage(fruit, "fruit_1")->preserveAspect = true;
        GameObject* mark = Widget("Mark", cell, {1, 0}, {1, 0}, {72, 72}, {-6, 8});
        AddImage(mark, "icon_check");
        mark->SetActive(false);
        // Position is all that tells these apart: 0 is the fruit picture, 1 the check mark, which
        // starts hidden.
        cell->AddComponent<GameObjContainer>()->GameObjList = {fruit, mark};
        return cell;
    });
}

GameObject* FruitPanelView(GameObject* canvas) {
    Popup p = MakePopup("FruitPanel", canvas, {900, 1560}, "FRUITS", "FruitCloseBtn");
    auto* panel = p.root->AddComponent<FruitPanel>();
    panel->closeBtn = p.close;
    // Sprite numbers start at 1 and the list at 0, so fruit n is at index n - 1.
    for (int i = 1; i <= FruitPanel::MaxFruitAmount; ++i) panel->fruitSprite.push_back("fruit_" + std::to_string(i));

    // The scroll view fills the card below the title and above the lower area.
    GameObject* view = Stretched("FruitScroll", p.card);
    auto* viewRect = view->GetComponent<engine::RectTransform>();
    // Offsets count from the card's edges: -150 brings the top edge down below the title. The
    // lower corner takes FruitPanel's own constant, so the layout and the panel share one value.
    viewRect->SetOffsetMax({0, -150});
    viewRect->SetOffsetMin(FruitPanel::kPlanAOffset);
    // Clips the cells scrolled past the view's edge, which would otherwise cover the title or the
    // lower area.
    view->AddComponent<engine::RectMask>();
    // The invisible image gives the gaps between cells something to catch a drag with.
    AddImage(view, "", false, true)->color = Color::clear();  // drags anywhere in the view
    GameObject* grid = Widget("Grid", view, kTop, kTop, {820, 100}, {0, 0});
    auto* layout = grid->AddComponent<engine::GridLayout>();
    layout->cellSize = {180, 180};
    layout->spacing = {18, 18};
    // Four columns sit evenly in the 820 width: 23 + 4 * 180 + 3 * 18 = 797, which leaves 23 at
    // the right, the same as the left padding. A change of cell size, spacing or count needs a new
    // padding.
    layout->constraintCount = 4;
    layout->paddingLeft = 23;
    layout->paddingTop = 12;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = grid->GetComponent<engine::RectTransform>();
    panel->scrollRect = scroll;
    panel->cloneObj = FruitCell();
    panel->cloneParent = grid;

    GameObject* bottom = Widget("Bottom", p.card, {0.5f, 0}, {0.5f, 0}, {820, 360}, {0, 24});
    panel->bottomObj = bottom;
    // The text ends 190 above the foot of this area (360 - 20 - 150) and the button's top is at
    // 176 (40 + 136), so the two do not touch.
    AddInkText(Widget("Text", bottom, kTop, kTop, {760, 150}, {0, -20}),
               "Collect all 24 fruits and exchange them for cash!", 44);
    panel->exChangeBtn =
        PillButton("ExchangeBtn", bottom, {0.5f, 0}, {0, 40}, {460, 136}, "btn_green", "EXCHANGE", "icon_cash");
    return p.root;
}

// ---------------------------------------------------------------- rating

GameObject* RatingPanelView(GameObject* canvas) {
    Popup p = MakePopup("RatingPanel", canvas, {880, 800}, "RATE US", "RatingCloseBtn");
    auto* panel = p.root->AddComponent<RatingPanel>();
    panel->CloseBtn = p.close;
    AddInkText(Centered("Text", p.card, {760, 150}, {0, 170}), "Enjoying Tilt Tower?\nTap the stars to rate us!", 46);
    GameObject* row = Centered("Stars", p.card, {760, 150}, {0, -10});
    auto* stars = row->AddComponent<StarChanging>();
    panel->starChanging = stars;
    for (int i = 0; i < 5; ++i) {
        // i - 2 centres the five stars on the row: x runs -300, -150, 0, 150, 300, and a width of
        // 134 leaves a gap of 16.
        GameObject* star = Centered("Star" + std::to_string(i + 1), row, {134, 134}, {(i - 2) * 150.0f, 0});
        auto* button = star->AddComponent<engine::Button>();
        button->targetGraphic = AddImage(star, "icon_star_empty", false, true);
        auto* handler = star->AddComponent<StarClickHandler>();
        // Grades count from 1 and the Stars entries from 0, so the star with grade 3 has its lit
        // picture at entry 2.
        handler->Grade = i + 1;
        handler->starRow = stars;
        // The lit picture covers the empty one, so a star changes by switching this object on or
        // off while the button's own image stays in place to take presses.
        GameObject* lit = Stretched("Lit", star);
        AddImage(lit, "icon_star");
        lit->SetActive(false);
        stars->Stars[static_cast<size_t>(i)] = lit;
    }
    engine::Button* ok = PillButton("RatingOkBtn", p.card, {0.5f, 0}, {0, 56}, {380, 130}, "btn_green", "OK");
    ok->interactable = false;  // until a star is chosen
    panel->OKBtn = ok;
    // The panel and the star row get the same button, so a change made through one is seen by the
    // other.
    stars->OKBtn = ok;
    return p.root;
}

// ---------------------------------------------------------------- boosters

// A wide button at the card's foot; all of a panel's action buttons share the place.
engine::Button* FootButton(const std::string& name, GameObject* card, const std::string& pill,
                           const std::string& caption, const std::string& icon = "") {
    // The button covers 60 to 200 above the card's foot, so a panel's other content has to end
    // above that.
    return PillButton(name, card, {0.5f, 0}, {0, 60}, {520, 140}, pill, caption, icon);
}

// The wall (item 1) or the shake (item 2) booster.
GameObject* ItemPanelView(GameObject* canvas, MainMenu& menu, int itemID) {
    // An itemID other than kWall gets the shake picture and texts.
    const bool wall = itemID == ItemPanel::kWall;
    Popup p = MakePopup(wall ? "WallItemPanel" : "ShakeItemPanel", canvas, {860, 960}, wall ? "WALL" : "SHAKE",
                        "ItemCloseBtn");
    auto* panel = p.root->AddComponent<ItemPanel>();
    panel->itemID = itemID;
    panel->mainMenu = &menu;
    panel->closeBtn = p.close;

    GameObject* picture = Row("Picture", p.card, {420, 300}, 150);
    // The glow is made first so that the icon is drawn over it. At 360 it is taller than the 300
    // high row and reaches 30 past it above and below.
    AddImage(Centered("Glow", picture, {360, 360}), "fx_glow")->color = Color::Hex(0xFFF0A0, 0.6f);
    AddImage(Centered("Icon", picture, {240, 240}), wall ? "icon_wall" : "icon_shake");
    // This text runs from 470 to 620 below the card's top and the time text from there to 690; the
    // buttons start at 760 (960 - 200).
    AddInkText(Widget("Text", p.card, kTop, kTop, {740, 150}, {0, -470}),
               wall ? "Raise the side walls for 90 seconds: no coin falls off the sides."
                    : "Drop a giant coin and shake the whole board!",
               44);
    panel->leftTimeText = AddInkText(Widget("LeftTimeText", p.card, kTop, kTop, {600, 70}, {0, -620}), "", 48);

    // These five stand for different states of one item and lie on the same spot, so no two may be
    // active together.
    panel->freeBtn = FootButton("ItemFreeBtn", p.card, "btn_green", "USE FREE");
    panel->adBtn = FootButton("ItemAdBtn", p.card, "btn_orange", "GET 1 FREE", "icon_video");
    panel->useBtn = FootButton("ItemUseBtn", p.card, "btn_green", "USE");
    panel->greyBtn = FootButton("ItemGreyBtn", p.card, "btn_grey", "ACTIVE");
    panel->greyUseBtn = FootButton("ItemGreyUseBtn", p.card, "btn_grey", "USE");
    // Grey buttons do nothing: the item is active.
    panel->greyBtn->interactable = false;
    panel->greyUseBtn->interactable = false;
    // The owned amount, a badge on the use button's corner.
    GameObject* amount = Widget("UseAmount", p.card, {0.5f, 0}, {0.5f, 0.5f}, {96, 96}, {250, 190});
    AddImage(amount, "badge_red");
    AddText(Centered("Text", amount, {80, 64}), "0", 44);
    panel->useAmountObj = amount;
    // Hidden from the start because they would cover one another; the panel has the pointers to
    // turn on the one that fits.
    for (const auto& button : {panel->freeBtn, panel->adBtn, panel->useBtn, panel->greyBtn, panel->greyUseBtn})
        button->gameObject().SetActive(false);
    amount->SetActive(false);
    return p.root;
}

// ---------------------------------------------------------------- super shake

// A reward cell: the reward's picture with its amount under it.
engine::Template RewardCell() {
    return engine::Template("SuperShakeCell", [] {
        GameObject* cell = Centered("RewardCell", nullptr, {200, 200});
        AddImage(cell, "icon_coin")->preserveAspect = true;
        // Anchored at the cell's lower edge and hung from its own top, so the text lies below the
        // 200 square, outside the size the grid lays out.
        AddText(Widget("Amount", cell, {0.5f, 0}, kTop, {240, 80}, {0, 0}), "1", 64, uikit::kCoinGold);
        return cell;
    });
}

GameObject* SuperShakePanelView(GameObject* canvas) {
    Popup p = MakePopup("SuperShakePanel", canvas, {880, 1000}, "SUPER SHAKE!", "SuperShakeCloseBtn");
    auto* panel = p.root->AddComponent<SuperShakePanel>();
    panel->closeBtn = p.close;
    AddImage(Widget("Bomb", p.card, kTop, kTop, {170, 170}, {0, -130}), "icon_bomb");
    AddInkText(Widget("Text", p.card, kTop, kTop, {700, 70}, {0, -305}), "You won:", 48);
    // Made before the grid, so the rewards are drawn on top of it.
    GameObject* glow = Widget("Glow", p.card, kTop, kTop, {700, 330}, {0, -370});
    AddImage(glow, "fx_glow")->color = Color::Hex(0xFFE070, 0.55f);
    GameObject* grid = Widget("RewardGrid", p.card, kTop, kTop, {760, 200}, {0, -400});
    auto* layout = grid->AddComponent<engine::GridLayout>();
    layout->cellSize = {200, 200};
    // An amount text is 240 wide under a 200 wide cell and sticks out 20 at both sides, so a gap
    // of 90 leaves 50 between neighbouring amounts.
    layout->spacing = {90, 0};
    // The grid keeps the height of 200 given above instead of following its rows.
    layout->fitHeight = false;
    layout->constraintCount = 3;
    // A row with fewer rewards than columns stays in the middle: two take 2 * 200 + 90 = 490 of
    // the 760, which leaves 135 at each side.
    layout->centreRows = true;
    panel->rewardGrid = grid;
    panel->cloneItem = RewardCell();
    panel->rewardSprList = {"icon_coin", "", "icon_shake", "icon_wall"};
    panel->adBtn = PillButton("SuperShakeAdBtn", p.card, {0.5f, 0}, {0, 200}, {560, 140}, "btn_orange", "DOUBLE IT",
                              "icon_video");
    panel->thanksBtn = PillButton("ThanksBtn", p.card, {0.5f, 0}, {0, 56}, {400, 120}, "btn_green", "THANKS");
    // Starts hidden, so the panel first offers the doubling alone. Its place ends 24 below the ad
    // button (200 - 56 - 120).
    panel->thanksBtn->gameObject().SetActive(false);
    return p.root;
}

// ---------------------------------------------------------------- coins for a video

GameObject* BuyCoinPanelView(GameObject* canvas) {
    Popup p = MakePopup("BuyCoinPanel", canvas, {860, 900}, "FREE NICKELS", "BuyCoinCloseBtn");
    auto* panel = p.root->AddComponent<BuyCoinPanel>();
    panel->closeBtn = p.close;
    GameObject* picture = Row("Picture", p.card, {420, 260}, 150);
    AddImage(Centered("Coin", picture, {200, 200}, {-50, 0}), "icon_coin");
    AddText(Centered("Amount", picture, {200, 110}, {110, -10}), "+30", 80, uikit::kCoinGold);
    // The 30 here and on the picture above is plain text, so a different reward needs both labels
    // changed.
    AddInkText(Widget("Text", p.card, kTop, kTop, {740, 110}, {0, -430}), "Watch a video for 30 Nickels!", 46);
    panel->remainText = AddInkText(Widget("RemainText", p.card, kTop, kTop, {600, 70}, {0, -550}), "Remaining:", 48);
    panel->adBtn = FootButton("BuyCoinAdBtn", p.card, "btn_orange", "WATCH", "icon_video");
    panel->greyBtn = FootButton("BuyCoinGreyBtn", p.card, "btn_grey", "COME BACK TOMORROW");
    // Shares its place with the watch button, so one of the two has to start hidden.
    panel->greyBtn->gameObject().SetActive(false);
    return p.root;
}

}  // namespace

// The redeem and item panels are given the address of menu, so it must live as long as they use
// it.
void BuildBoardPanels(MainMenu& menu) {
    // Held to the end of the function, so the shop panels built last are covered too.
    engine::Runtime::BuildScope scope;  // the components wake once the panels are wired
    GameObject* canvas = GameObject::Create("BoardPanels");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kPanelSortingOrder;
    menu.settingPanel = SettingsPanel(canvas);
    menu.redeemPanel = RedeemPanelView(canvas, menu);
    menu.fruitPanel = FruitPanelView(canvas);  // above the redeem panel, which opens it
    menu.ratingPanel = RatingPanelView(canvas);
    menu.wallItemPanel = ItemPanelView(canvas, menu, ItemPanel::kWall);
    menu.shakeItemPanel = ItemPanelView(canvas, menu, ItemPanel::kShake);
    menu.buyCoinPanel = BuyCoinPanelView(canvas);
    menu.superShakePanel = SuperShakePanelView(canvas);
    // The shop's page, its pop-up (above the boosters, which may open it) and the HUD's edge buttons.
    BuildShopPanels(menu, canvas);
}
