/*
 * Builds the main HUD as a tree of UI objects in code and hands references to its parts to the
 * components that drive them. BuildMainHud creates the canvas and its MainMenu, then passes both
 * through helpers that each add one region and fill in the menu's fields, or those of a component
 * of their own such as NewSlotMachine, MoneyPanel or FlyEffectCtrl. The order matters: CoinCounter
 * returns the LevelBanner that LevelUpBanner wires, and FlyEffects reads the coin text and booster
 * buttons stored by earlier helpers. Animations are functions of the seconds elapsed in a state,
 * and many find their children by name, so object names are part of the wiring. BuildJackpotBanner
 * is called separately on a finished HUD and shares the Banner helper with the level-up ribbon.
 */
#include "scenes/MainHud.h"

#include <cmath>
#include <string>

#include "board/CloudMover.h"
#include "board/FlyEffectCtrl.h"
#include "board/NewColumn.h"
#include "board/NewSlotMachine.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"
#include "common/AudioManager.h"
#include "ui/BigWinCelebration.h"
#include "ui/LevelBanner.h"
#include "ui/MainMenu.h"
#include "ui/MoneyPanel.h"
#include "ui/SaveFailureNotice.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using uikit::AddImage;
using uikit::AddText;
using uikit::HoldScale;
using uikit::PopIn;
using uikit::Centered;
using uikit::kCream;
using uikit::RoundButton;
using uikit::Widget;

namespace {

constexpr int kHudSortingOrder = uikit::kHudSortingOrder;
constexpr float kCellHeight = 160;   // one reel cell, matches NewColumn::offsetY
constexpr float kSymbolSize = 146;
// The reel centres are 196 apart and each reel is 176 wide, which leaves a 20 unit gap between
// neighbours.
constexpr float kReelWidth = 176;
constexpr float kReelGap = 196;      // between reel centres
// Less than two cells: with one 160 unit cell centred, (300 - 160) / 2 = 70 units of the cells
// above and below still show.
constexpr float kWindowHeight = 300;

// ---------------------------------------------------------------- top bar

LevelBanner* CoinCounter(GameObject* canvas, MainMenu* menu) {
    // Widget takes anchor, pivot, size and position in that order. Y grows upwards, so -40 lies
    // below the top edge and the panel covers 40 to 150 units down.
    GameObject* panel = Widget("CoinCounter", canvas, {0, 1}, {0, 1}, {420, 110}, {28, -40});
    AddImage(panel, "label_bg", true)->color = Color::Hex(0x2B1A55, 0.85f);
    // Centred 40 in from the panel's left and 124 wide, the icon overhangs the panel by 22 and
    // ends at 102, just before the text that starts at 104. FlyEffects looks this object up by the
    // name "CoinIcon".
    AddImage(Widget("CoinIcon", panel, {0, 0.5f}, {0.5f, 0.5f}, {124, 124}, {40, 0}), "icon_coin");
    menu->curCoinText = AddText(Widget("CurCoinText", panel, {0, 0.5f}, {0, 0.5f}, {310, 90}, {104, 0}),
                                "0 Nickels", 46, kCream, engine::TextAnchor::MiddleLeft);
    // Under the counter: the player's level and, beside it, the free-coin countdown.
    GameObject* level = Widget("LevelBadge", canvas, {0, 1}, {0, 1}, {150, 44}, {30, -152});
    // The badge spans 152 to 196 units down, so it starts just under the counter and ends where
    // the slot machine's top edge begins.
    AddImage(level, "label_solid", true);
    auto* levelText = AddText(Centered("LevelText", level, {124, 38}), "Lv 1", 30, uikit::kCoinGold);
    auto* levelView = level->AddComponent<LevelBanner>();
    levelView->levelText = levelText;
    auto* next = AddText(Widget("NextCoinTimeText", canvas, {0, 1}, {0, 1}, {250, 44}, {192, -152}), "", 30,
                         Color::Hex(0x9CF0FF), engine::TextAnchor::MiddleLeft);
    next->outlineColor = Color::black();
    menu->nextCoinTimeText = next;
    // The caller needs this view again, because the level-up banner it shows is built later by
    // LevelUpBanner.
    return levelView;
}

// A banner across the board under the HUD's top band: `text` over `plate`
// with rays turning behind it, popping in when its animator plays "show"
// (`seconds` long); inactive until shown, and it takes no taps.
HudBanner Banner(GameObject* canvas, const std::string& name, const std::string& plate, const std::string& text,
                 engine::Vector2 textBox, int fontSize, Color color, float seconds) {
    // Placed by its centre, so with a height of 150 the plate's top edge is 190 - 75 = 115 units
    // below the top band. The rays are larger and reach beyond the plate.
    GameObject* banner = Widget(name, canvas, {0.5f, 1}, {0.5f, 0.5f}, {680, 150}, {0, -kHudTopBand - 190});
    AddImage(Centered("Rays", banner, {760, 760}), "rays")->color = Color::Hex(0xFFF0A0, 0.55f);
    // An empty plate name means no plate at all; the jackpot banner uses this and brings its own
    // glow.
    if (!plate.empty()) AddImage(banner, plate, true);
    auto* label = AddText(Widget("Text", banner, {0.5f, 0.5f}, {0.5f, 0.5f}, textBox, {0, 8}), text, fontSize, color);
    auto* anim = banner->AddComponent<engine::Animator>();
    anim->AddState({.name = "show", .length = seconds, .apply = [](GameObject& go, float t) {
                        // The pop-in takes 0.3 s whatever the state's length. The scale climbs to
                        // 1.15 at u = 0.7 (0.21 s) and settles back to 1 at u = 1, the two
                        // formulas meeting at 1.15 so there is no jump. After that the clamp holds
                        // the scale at 1.
                        const float u = engine::Mathf::Clamp01(t / 0.3f);
                        const float s = u < 0.7f ? u / 0.7f * 1.15f : 1.15f - (u - 0.7f) / 0.3f * 0.15f;
                        go.transform().SetLocalScale({s, s, 1});
                        // The rays use the unclamped time, so they keep turning at 40 degrees a
                        // second for the whole state. The lookup depends on the child's name
                        // "Rays" given above.
                        if (engine::Transform* rays = go.transform().Find("Rays"))
                            rays->SetLocalEulerAngles({0, 0, -40 * t});
                    }});
    // Has to follow the creation of the rays, plate and text, since it reaches only graphics that
    // already exist.
    for (engine::Graphic* graphic : banner->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
    banner->SetActive(false);
    return {banner, label, anim};
}

// The level-up banner: a red ribbon with "Level N!".
void LevelUpBanner(GameObject* canvas, LevelBanner* view) {
    // The animation's length is the view's own kBannerSeconds, so the component and the animator
    // work from one duration. The view receives the root, the text and the animator and does the
    // showing itself.
    const HudBanner banner = Banner(canvas, "LevelUpBanner", "panel_header", "Level 2!", {440, 96}, 72, Color::white(),
                                    LevelBanner::kBannerSeconds);
    view->banner = banner.root;
    view->bannerText = banner.text;
    view->bannerAnimator = banner.animator;
}

// A row of round buttons along the bottom, `centre` canvas units right of the
// middle, its bottom `kButtonsBottom` up.
constexpr float kButtonsBottom = 70;
// Buttons are set 180 apart, which leaves 36 units between two of them.
constexpr float kRowButton = 144;

// Anchored and pivoted at the bottom centre, so `centre` is the button's middle. The outermost row
// buttons at -180 and 180 reach 252 units from the middle, while on a 1080 wide canvas the corner
// boosters begin 340 units from it.
engine::Button* RowButton(const std::string& name, GameObject* canvas, float centre, const std::string& disc,
                          const std::string& icon, const std::string& caption) {
    return RoundButton(name, canvas, {0.5f, 0}, {0.5f, 0}, {centre, kButtonsBottom}, kRowButton, disc, icon, caption);
}

void SideButtons(GameObject* canvas, MainMenu* menu) {
    menu->settingBtn = RoundButton("SettingBtn", canvas, {1, 1}, {1, 1}, {-28, -36}, 124, "btn_round_blue",
                                   "icon_settings");
    // The bottom row between the boosters: shop, the lucky draw in the middle, cash.
    menu->bigShopBtn = RowButton("BigShopBtn", canvas, -180, "btn_round_orange", "icon_shop", "SHOP");
    engine::Button* ld = RowButton("LDBtn", canvas, 0, "btn_round_purple", "icon_lucky_draw", "LUCKY");
    menu->ldBtn = ld;
    auto* wobble = ld->gameObject().AddComponent<engine::Animator>();
    wobble->AddState({.name = "wobble", .length = 1.2f, .loop = true, .apply = [](GameObject& go, float t) {
                          // Two full swings of up to 9 degrees in the first 0.6 s, then rest for
                          // the other 0.6 s of the loop. At 0.075 s the sine is at its first peak,
                          // and at 0.6 s it is back at zero, so the button stops without a jerk.
                          const float angle = t < 0.6f ? 9 * std::sin(t / 0.6f * 2 * engine::Mathf::PI * 2) : 0;
                          go.transform().SetLocalEulerAngles({0, 0, angle});
                      }});
    menu->ldBtnAni = wobble;

    // The hint above the lucky-draw button: dark ink on an opaque white bubble pointing down at it.
    GameObject* tips = Widget("LDTips", canvas, {0.5f, 0}, {0.5f, 0}, {300, 120}, {0, kButtonsBottom + kRowButton - 4});
    // The bubble's lower edge sits at 70 + 144 - 4 = 210, overlapping the button's top at 214 by 4
    // units so that its tip touches the button.
    AddImage(tips, "tip_bubble");
    // Hung from the bubble's top: 14 units of margin and 70 of text leave the lowest 36 of the 120
    // units for the pointer.
    auto* tipsText = AddText(Widget("Text", tips, {0.5f, 1}, {0.5f, 1}, {260, 70}, {0, -14}), "Win cash here!", 34,
                             Color::Hex(0x5A1FA0));
    // A transparent outline keeps a rim from showing around the dark ink on the white bubble.
    tipsText->outlineColor = Color::clear();
    menu->ldTips = tips;

    engine::Button* redeem = RowButton("RedeemBtn", canvas, 180, "btn_round_green", "icon_redeem", "CASH");
    menu->redeemBtn = redeem;
    // The child is dereferenced without a test, so RoundButton must go on creating a child named
    // "Icon" that carries an Image.
    menu->redeemBtnImage = redeem->gameObject().transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    // The first entry is the icon the cash button is built with, so the list and the button's
    // starting look have to change together.
    menu->ldBtnSprs = {"icon_redeem", "icon_cash"};
}

// A booster button at a bottom corner with its free badge and cooldown text.
void ItemButton(GameObject* canvas, MainMenu* menu, int index, const std::string& name, Vector2 anchor,
                Vector2 pivot, Vector2 position, const std::string& disc, const std::string& icon,
                const std::string& caption) {
    engine::Button* button = RoundButton(name, canvas, anchor, pivot, position, 176, disc, icon, caption);
    GameObject* go = &button->gameObject();
    // Centred 4 units above the button's top edge, the badge covers from 26 below that edge to 34
    // above it; the cooldown text begins at 40, so the two never overlap.
    GameObject* badge = Widget("FreeBadge", go, {0.5f, 1}, {0.5f, 0.5f}, {126, 60}, {0, 4});
    AddImage(badge, "badge_free");
    badge->SetActive(false);
    auto* cd = AddText(Widget("CDText", go, {0.5f, 1}, {0.5f, 0}, {220, 50}, {0, 40}), "", 34, kCream);
    cd->outlineColor = Color::black();
    (index == 0 ? menu->wallBtn : menu->shakeBtn) = button;
    // The index ties a booster's button, badge and cooldown text together: 0 is the wall, 1 is the
    // shake. Only these two values are valid, as it is used unchecked as an array position.
    menu->itemFreeRedPoint[static_cast<size_t>(index)] = badge;
    menu->itemCDTextList[static_cast<size_t>(index)] = cd;
}

// ---------------------------------------------------------------- money strip

// A band across the top of its parent, `left` and `right` in from its sides,
// from `top` below its top edge down `height`: it widens and narrows with the parent.
GameObject* TopBand(const std::string& name, GameObject* parent, float left, float right, float top, float height) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    // The anchors span the parent's full width at its top edge, which is what makes the band
    // follow the parent's width.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, height};
    // The offsets are the band's lower left and upper right corners measured from those anchors.
    // For the money strip (460, 164, 32, 150) they are (460, -182) and (-164, -32), which is 456
    // units wide on a 1080 canvas.
    rt->SetOffsetMin({left, -top - height});
    rt->SetOffsetMax({-right, -top});
    return go;
}

// One display of the money strip: a dark pill with its icon and its value.
engine::Button* MoneyDisplay(const std::string& name, GameObject* strip, float top, const std::string& icon,
                             Color color, engine::Ref<engine::Text>& text, engine::Ref<GameObject>& target) {
    // `text` and `target` are outputs: they refer to the panel's own fields, so building the pill
    // also wires it.
    GameObject* pill = TopBand(name, strip, 0, 0, top, 68);
    auto* button = pill->AddComponent<engine::Button>();
    button->targetGraphic = AddImage(pill, "label_bg", true, true);
    button->targetGraphic->color = Color::Hex(0x2B1A55, 0.85f);
    GameObject* iconObject = Widget("Icon", pill, {0, 0.5f}, {0.5f, 0.5f}, {84, 84}, {34, 0});
    AddImage(iconObject, icon);
    // The fly effects aim at the icon rather than the whole pill, so what lands there meets its
    // own picture.
    target = iconObject;
    // The icon ends at 34 + 42 = 76, so a left inset of 84 leaves 8 units before the value. The 6
    // unit top inset centres the 56 unit text box in the 68 unit pill.
    text = AddText(TopBand("Text", pill, 84, 16, 6, 56), "0", 42, color, engine::TextAnchor::MiddleLeft);
    return button;
}

// The cash and the service's coins at the top between the coin counter and
// the settings button (also on screens taller than 16:9, whose canvas is
// narrower), above the slot machine; and where their fly effects start and go.
void MoneyStrip(GameObject* canvas) {
    // The coin counter ends at 28 + 420 = 448 and the settings button begins 28 + 124 = 152 from
    // the right, so insets of 460 and 164 leave 12 units on both sides. The two pills, 0 to 68 and
    // 78 to 146, fit in the height of 150.
    GameObject* strip = TopBand("MoneyPanel", canvas, 460, 164, 32, 150);
    auto* money = strip->AddComponent<MoneyPanel>();
    money->cashBtn = MoneyDisplay("CashBtn", strip, 0, "icon_cash", uikit::kCashGreen, money->cashText, money->cashBtnPos);
    money->coinBtn = MoneyDisplay("CoinBtn", strip, 78, "icon_token", uikit::kCoinGold, money->coinText, money->coinBtnPos);
    for (const engine::Ref<engine::Button>& display : {money->cashBtn, money->coinBtn})
        display->onClick.AddListener([money = engine::Ref<MoneyPanel>(money)] {
            // The listener holds a Ref and tests it before opening anything; the click sound plays
            // in either case.
            if (money) money->OnOpenWindfall();
            AudioManager::NormalButtonClick();
        });
    money->startTrans = Widget("FlyStart", canvas, {0.5f, 0}, {0.5f, 0.5f}, {10, 10}, {0, 560});
    // Anchor and pivot are both the canvas's lower left corner, so icons placed under this parent
    // are positioned from that corner.
    money->flyEffectParent = Widget("MoneyFlyEffects", canvas, {0, 0}, {0, 0}, {10, 10}, {0, 0});
    auto flyIcon = [](const std::string& sprite) {
        // The sprite name is part of the template's name, which keeps the two templates apart, and
        // it is captured by value because the builder must not depend on the argument of a call
        // that has returned.
        return engine::Template("MoneyFly_" + sprite, [sprite] {
            GameObject* icon = Centered("MoneyFly", nullptr, {96, 96});
            AddImage(Centered("Glow", icon, {150, 150}), "fx_glow")->color = Color::Hex(0xFFF0A0, 0.7f);
            AddImage(icon, sprite);
            return icon;
        });
    };
    // The first effect carries the token and the second the cash, matching the icons of the coin
    // and cash displays.
    money->flyCloneEffect = flyIcon("icon_token");
    money->flyCloneEffect2 = flyIcon("icon_cash");
}

// ---------------------------------------------------------------- floating labels and counters

void GainLabels(GameObject* canvas, MainMenu* menu) {
    // Over the board, below the slot machine's counters: the labels (280 x 90)
    // land at x in [-300, 300) and y in [-400, 0) from here, so at most 50
    // units higher than the root and 450 lower, clear of both HUD bands.
    menu->addCoinAniParent = Widget("AddCoinAniRoot", canvas, {0.5f, 1}, {0.5f, 0.5f}, {10, 10}, {0, -kHudTopBand - 60});
    menu->addCoinAni = engine::Template("AddCoinAni", [] {
        GameObject* label = Centered("AddCoinAni", nullptr, {280, 90});
        AddText(label, "+0", 64, Color::white())->outlineColor = Color::black();
        auto* rise = label->AddComponent<engine::Animator>();
        rise->AddState({.name = "rise", .length = 1, .apply = [](GameObject& go, float t) {
                            // Grows from 0.6 to 1.1 in the first 0.15 s, then shrinks slowly to
                            // 1.015 at 1 s. Despite its name the state only scales and fades; it
                            // does not move the label.
                            const float s = t < 0.15f ? 0.6f + t / 0.15f * 0.5f : 1.1f - (t - 0.15f) * 0.1f;
                            go.transform().SetLocalScale({s, s, 1});
                            if (auto* text = go.GetComponent<engine::Text>()) {
                                // Opaque until 0.7 s, then fading evenly to nothing at 1 s; at
                                // 0.85 s the alpha is 0.5. The outline takes the same alpha, or a
                                // black rim would outlast the number.
                                text->color.a = t < 0.7f ? 1 : engine::Mathf::Clamp01((1 - t) / 0.3f);
                                text->outlineColor.a = text->color.a;
                            }
                        }});
        return label;
    });
}

void RestCoinCounter(GameObject* machine, MainMenu* menu) {
    // On the machine's lower edge, right of the chance counter: the money strip holds the band above the machine.
    GameObject* counter = Widget("RestCoin", machine, {0.5f, 0}, {0.5f, 0.5f}, {240, 90}, {240, 8});
    AddImage(counter, "label_solid", true);
    // The icon starts as the second of the two sprites listed next; the image is kept so that the
    // menu can change it.
    menu->restCoinImage = AddImage(Widget("Icon", counter, {0, 0.5f}, {0.5f, 0.5f}, {96, 96}, {30, 0}), "icon_coin");
    menu->restCoinSpr = {"icon_cash", "icon_coin"};
    // Two texts: the current amount rolls up and away, the next rolls in below it.
    GameObject* mask = Widget("Window", counter, {0.5f, 0.5f}, {0.5f, 0.5f}, {170, 80}, {34, 0});
    // Clips both texts to the window, so that an amount disappears as it rolls out of it.
    mask->AddComponent<engine::RectMask>();
    menu->restCoinText[0] = AddText(Centered("Text", mask, {170, 80}), "", 46);
    menu->restCoinText[1] = AddText(Centered("NextText", mask, {170, 80}, {0, -70}), "", 46);
    auto* anim = counter->AddComponent<engine::Animator>();
    // Has no apply function, so it moves nothing; only "counting" shifts the texts.
    anim->AddState({.name = "idle", .length = 1, .loop = true});
    // Both texts travel 70 units up in 0.2 s and stay 70 apart: halfway, the old amount is at 35
    // and the new one at -35. At the end the new amount stands exactly where the old one started.
    anim->AddState({.name = "counting", .length = 0.2f, .apply = [](GameObject& go, float t) {
                        const float u = engine::Mathf::Clamp01(t / 0.2f);
                        engine::Transform* window = go.transform().Find("Window");
                        if (!window) return;
                        if (engine::Transform* text = window->Find("Text")) text->SetLocalPosition({0, 70 * u, 0});
                        if (engine::Transform* next = window->Find("NextText"))
                            next->SetLocalPosition({0, -70 + 70 * u, 0});
                    }});
    menu->restCoinAnimator = anim;
    // Starts hidden, so whoever shows an amount must activate the counter first.
    counter->SetActive(false);
}

// ---------------------------------------------------------------- slot machine

engine::Template CellTemplate() {
    // The symbols are 146 units in a 160 unit cell, leaving 14 between neighbours on a reel.
    // Keeping the aspect stops art that is not square from being stretched.
    return engine::Template("SlotCell", [] {
        GameObject* cell = Centered("item", nullptr, {kSymbolSize, kSymbolSize});
        AddImage(cell, "slot_symbol_1")->preserveAspect = true;
        return cell;
    });
}

// Gentle breathing while idle, a pulse for a prize, a bigger flashing pulse for the jackpot.
void MachineAnimations(engine::Animator* anim, GameObject* lights) {
    // Each of the three states lasts exactly one sine period, so the scale is 1 at both ends and
    // the loop has no seam.
    anim->AddState({.name = "slot machines_idle", .length = 2, .loop = true, .apply = [](GameObject& go, float t) {
                        const float s = 1 + 0.006f * std::sin(t / 2 * 2 * engine::Mathf::PI);
                        go.transform().SetLocalScale({s, s, 1});
                        // Idle has to switch the lights off, because the prize and jackpot states
                        // switch them on and nothing in those states undoes it. The path must
                        // match the object names used in SlotMachine.
                        if (engine::Transform* l = go.transform().Find("Frame/Lights")) l->gameObject().SetActive(false);
                    }});
    anim->AddState({.name = "slot machines_prize", .length = 0.5f, .loop = true, .apply = [](GameObject& go, float t) {
                        const float s = 1 + 0.03f * std::sin(t / 0.5f * 2 * engine::Mathf::PI);
                        go.transform().SetLocalScale({s, s, 1});
                        if (engine::Transform* l = go.transform().Find("Frame/Lights")) {
                            l->gameObject().SetActive(true);
                            // The glow is brighter in the first half of each 0.5 s pulse and
                            // dimmer in the second, which reads as blinking.
                            if (auto* img = l->gameObject().GetComponent<engine::Image>())
                                img->color = Color::Hex(0xFFF0A0, t < 0.25f ? 0.35f : 0.15f);
                        }
                    }});
    anim->AddState({.name = "slot machines_jackpot", .length = 0.3f, .loop = true, .apply = [](GameObject& go, float t) {
                        const float s = 1 + 0.05f * std::sin(t / 0.3f * 2 * engine::Mathf::PI);
                        go.transform().SetLocalScale({s, s, 1});
                        if (engine::Transform* l = go.transform().Find("Frame/Lights")) {
                            l->gameObject().SetActive(true);
                            // Swaps between yellow and pink every 0.15 s, while the scale swings
                            // by 5 percent instead of the prize's 3.
                            if (auto* img = l->gameObject().GetComponent<engine::Image>())
                                img->color = t < 0.15f ? Color::Hex(0xFFE040, 0.5f) : Color::Hex(0xFF4080, 0.4f);
                        }
                    }});
    lights->SetActive(false);
}

void SlotMachine(GameObject* canvas, MainMenu* menu, const MainHudOptions& options) {
    // Hung by its top edge 196 units down, it ends at 652. The animator sits on this root, so its
    // pulse also scales the two counters attached below.
    GameObject* root = Widget("SlotMachine", canvas, {0.5f, 1}, {0.5f, 1}, {720, 456}, {0, -196});
    auto* machine = root->AddComponent<NewSlotMachine>();
    menu->slotMachine = machine;
    // A symbol's position in the list equals the number in its sprite name, 0 to 9, so the order
    // must be kept.
    for (int i = 0; i < 10; ++i) machine->itemSprs.push_back("slot_symbol_" + std::to_string(i));

    GameObject* frame = Centered("Frame", root, {720, 456});
    AddImage(frame, "slot_frame");
    GameObject* lights = Centered("Lights", frame, {700, 436});
    AddImage(lights, "fx_glow");
    auto* anim = root->AddComponent<engine::Animator>();
    MachineAnimations(anim, lights);
    machine->lhjAni = anim;

    // Three reels, two 20 unit gaps and a margin of 12 on every side: 528 + 40 + 24 = 592 wide and
    // 324 high.
    GameObject* window = Centered("Window", frame, {3 * kReelWidth + 2 * (kReelGap - kReelWidth) + 24, kWindowHeight + 24});
    AddImage(window, "panel_bg", true)->color = Color::Hex(0x1A0E2E);
    for (int i = 0; i < 3; ++i) {
        // Reels 0, 1 and 2 land at x = -196, 0 and 196.
        const float x = (static_cast<float>(i) - 1) * kReelGap;
        // Six result highlights, two per reel; the code only hides them.
        for (int h = 0; h < 2; ++h) {
            // The number is also the position in rewardItemEffect: reel 2 owns entries 4 and 5.
            GameObject* glow = Centered("RewardEffect" + std::to_string(i * 2 + h), window,
                                        {kReelWidth + 30, kCellHeight + 30}, {x, 0});
            AddImage(glow, h == 0 ? "fx_glow" : "fx_spark")->color = Color::Hex(0xFFE070, 0.8f);
            glow->SetActive(false);
            machine->rewardItemEffect.push_back(glow);
        }
        GameObject* strip = Centered("Reel" + std::to_string(i), window, {kReelWidth, kWindowHeight}, {x, 0});
        AddImage(strip, "slot_cell", true);
        // The mask belongs to the strip, not the column, so the clipping edge stays still while
        // the reel's contents move behind it.
        strip->AddComponent<engine::RectMask>();
        GameObject* reel = Centered("Column", strip, {kReelWidth, kCellHeight});
        auto* column = reel->AddComponent<NewColumn>();
        // The id equals the column's place in machine->columns, as the columns are appended in
        // loop order.
        column->id = i;
        column->cloneImage = CellTemplate();
        column->slotMachine = machine;
        machine->columns.push_back(column);
    }
    // Added after the reels so that it lies over the symbols; its size is the window's without the
    // 12 unit margin. The middle bar comes later still and so stays on top of the shade.
    AddImage(Centered("Shade", window, {3 * kReelWidth + 2 * (kReelGap - kReelWidth), kWindowHeight}),
             "slot_window_shade", true)
        ->color = Color::Hex(0xFFFFFF, 0.55f);
    GameObject* bar = Centered("MiddleBar", window, {460, 20});
    auto* barImage = AddImage(bar, "slot_middle_bar", true);
    barImage->color = Color::Hex(0xFF3050, 0.55f);
    machine->middleRedObj = barImage;

    // Created without a parent and set by world position, so neither the canvas layout nor the
    // machine's pulsing scale affects it.
    GameObject* low = GameObject::Create("LowPosition");
    low->transform().SetPosition(options.lowPosition);
    machine->lowPosition = low;

    // The chance counter under the machine; its parent grows in and out as chances come and go.
    GameObject* count = Widget("LHJCount", root, {0.5f, 0}, {0.5f, 0.5f}, {230, 84}, {0, 8});
    // Starts at scale zero, the same as the hidden state, so the counter does not flash up before
    // it has chances to show.
    count->transform().SetLocalScale({0, 0, 1});
    AddImage(count, "label_solid", true)->color = Color::Hex(0xFF6A80);
    AddImage(Widget("Icon", count, {0, 0.5f}, {0.5f, 0.5f}, {76, 76}, {34, 0}), "slot_symbol_1");
    menu->lhjCountText = AddText(Widget("LHJCountText", count, {0, 0.5f}, {0, 0.5f}, {150, 70}, {70, 0}), "×0",
                                 44, Color::white(), engine::TextAnchor::MiddleCenter);
    auto* countAni = count->AddComponent<engine::Animator>();
    countAni->AddState(HoldScale("leftShopBtn_Hidden", 0));
    // The last argument names the state that follows, so Appear leads to Shown, just as Disappear
    // leads back to Hidden. Only Appear and Disappear have to be triggered.
    countAni->AddState(PopIn("leftShopBtn_Appear", 0.3f, "leftShopBtn_Shown"));
    countAni->AddState(HoldScale("leftShopBtn_Shown", 1));
    // Shrinks evenly to nothing in 0.25 s, passing half size at 0.125 s.
    countAni->AddState({.name = "leftShopBtn_Disappear", .length = 0.25f, .apply = [](GameObject& go, float t) {
                            const float s = 1 - engine::Mathf::Clamp01(t / 0.25f);
                            go.transform().SetLocalScale({s, s, 1});
                        },
                        .next = "leftShopBtn_Hidden"});
    menu->lhjCountAni = countAni;

    RestCoinCounter(root, menu);
}

// ---------------------------------------------------------------- backdrop and fly effects

// Two clouds drifting across the top of the screen, under the HUD.
void Clouds() {
    GameObject* backdrop = GameObject::Create("Backdrop");
    // A canvas of its own, one step below the HUD's sorting order, keeps the clouds behind every
    // HUD element.
    backdrop->AddComponent<engine::Canvas>()->sortingOrder = kHudSortingOrder - 1;
    struct Drift {
        Vector2 start;
        float speed;  // canvas units/s
        float scale;
    };
    int n = 0;
    // Start positions count from the lower left corner. Both begin fully off the left side: the
    // larger cloud is 248 wide, so at -160 its right edge is at -36.
    for (const Drift& d : {Drift{{-160, 1660}, 18, 1.0f}, Drift{{-520, 1520}, 11, 0.7f}}) {
        GameObject* cloud = Widget("Cloud" + std::to_string(++n), backdrop, {0, 0}, {0.5f, 0.5f}, {248 * d.scale, 128 * d.scale},
                                   d.start);
        AddImage(cloud, "cloud")->color = Color::Hex(0xFFFFFF, 0.22f);
        auto* mover = cloud->AddComponent<CloudMover>();
        mover->speed = d.speed;
        // The end keeps the starting height, so the drift is level, and lies 160 beyond a 1080
        // wide canvas, more than half of the larger cloud. At 18 units a second the first needs
        // about 78 seconds for its 1400 units.
        mover->endPos = {1080 + 160, d.start.y, 0};
    }
}

// Icons that fly to their counter when a panel grants coins (type 1), a
// shake item (2) or a wall item (3); they start at the screen's centre.
void FlyEffects(GameObject* canvas, MainMenu* menu) {
    GameObject* root = Widget("FlyEffects", canvas, {0, 0}, {0, 0}, {10, 10}, {0, 0});
    auto* fly = root->AddComponent<FlyEffectCtrl>();
    GameObject* from = Centered("FlyFrom", canvas, {10, 10});
    // Goes from the coin text up to its panel and down to the icon, so CoinCounter must have run
    // and the two must stay siblings. The next lines likewise need both booster buttons to exist.
    GameObject* coinIcon = &menu->curCoinText->gameObject().transform().parent()->Find("CoinIcon")->gameObject();
    // The order is the contract: an effect of type n uses entry n - 1, so coins come first, then
    // shake, then wall.
    const std::pair<const char*, GameObject*> kinds[] = {
        {"icon_coin", coinIcon}, {"icon_shake", &menu->shakeBtn->gameObject()}, {"icon_wall", &menu->wallBtn->gameObject()}};
    for (const auto& [sprite, target] : kinds) {
        // The three lists run in parallel and grow together, one entry each per kind; skipping one
        // would pair later icons with the wrong target.
        fly->startTransList.push_back(from);
        fly->targetTransList.push_back(target);
        fly->effectObjList.push_back(engine::Template(std::string("Fly_") + sprite, [sprite = std::string(sprite)] {
            GameObject* icon = Centered("FlyIcon", nullptr, {110, 110});
            AddImage(icon, sprite);
            return icon;
        }));
    }
}

}  // namespace

// Needs a HUD that is already built, as it parents the banner to the menu's own canvas object.
// Nothing is stored in the menu; the caller receives the parts and has to wire them.
HudBanner BuildJackpotBanner(MainMenu& hud) {
    // Gold lettering on a glow of its own, wider than the level's ribbon.
    HudBanner banner = Banner(&hud.gameObject(), "JackpotBanner", "", "JACKPOT!", {620, 140}, 110, uikit::kCoinGold,
                              BigWinCelebration::kJackpotSeconds);
    banner.text->outlineColor = Color::Hex(0x6A1000);
    // A new child goes to the end, here index 2 after the rays (0) and the text (1), where it
    // would cover the lettering; moving it to 1 pushes the text to 2.
    GameObject* glow = Centered("Glow", banner.root, {720, 300});
    AddImage(glow, "fx_glow")->color = Color::Hex(0xFF9A20, 0.7f);
    glow->transform().SetSiblingIndex(1);  // between the rays and the lettering
    return banner;
}

// Returns the menu that owns the references; the build scope ends with the function, so the
// components wake before the caller can use the result.
MainMenu* BuildMainHud(const MainHudOptions& options) {
    engine::Runtime::BuildScope scope;  // components wake once the whole tree is wired
    GameObject* canvas = GameObject::Create("MainHud");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kHudSortingOrder;
    auto* menu = canvas->AddComponent<MainMenu>();

    // Comes first so that the regions added later are drawn over the machine, among them the
    // level-up banner that drops across it.
    SlotMachine(canvas, menu, options);
    LevelBanner* level = CoinCounter(canvas, menu);
    SideButtons(canvas, menu);
    ItemButton(canvas, menu, 0, "WallBtn", {0, 0}, {0, 0}, {24, kButtonsBottom - 10}, "btn_round_red", "icon_wall", "WALL");
    ItemButton(canvas, menu, 1, "ShakeBtn", {1, 0}, {1, 0}, {-24, kButtonsBottom - 10}, "btn_round_blue", "icon_shake",
               "SHAKE");
    // Follows the buttons and the machine so that the ribbon appears above them, and needs `level`
    // from CoinCounter.
    LevelUpBanner(canvas, level);
    MoneyStrip(canvas);
    GainLabels(canvas, menu);
    // Must stay after CoinCounter and both ItemButton calls, whose objects are its targets.
    FlyEffects(canvas, menu);
    Clouds();
    SaveFailureNotice::Create();
    return menu;
}
