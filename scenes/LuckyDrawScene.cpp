/*
 * Builds the lucky draw screen from code: one canvas with a slot machine, a wheel and a scratch
 * card page, and a frame of tab bar, money bar, reward panel and sounds around them. Small helpers
 * make the pieces the pages share, such as the pulse, the play counter and the play buttons. Each
 * page builder adds its controller component, hands it to the menu and fills its fields with the
 * objects it creates. Objects that get copied are passed as templates. Creation order matters
 * throughout, because later siblings are drawn over earlier ones.
 */
#include "scenes/LuckyDrawScene.h"

#include <cmath>
#include <string>

#include "common/AudioManager.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskedImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "luckydraw/Column.h"
#include "luckydraw/Description.h"
#include "luckydraw/DigitSpr.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LDGetRewardPanel.h"
#include "luckydraw/LDMoneyPanel.h"
#include "luckydraw/LDResCtrl.h"
#include "luckydraw/LDSoundCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ScratchMask.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "luckydraw/ThemeCard.h"
#include "luckydraw/UITouchListener.h"
#include "scenes/MessagePanels.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace uikit;

float EaseInOutCubic(float t) {
    t = engine::Mathf::Clamp01(t);
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

float EaseInOutSine(float t) { return (1 - std::cos(engine::Mathf::PI * engine::Mathf::Clamp01(t))) / 2; }

// The same mirrored shape as the cubic, with a fifth power: it creeps longer at both ends and is
// steeper in the middle. t = 0.25 gives only 0.0156, t = 0.75 gives 0.9844.
float EaseInOutQuint(float t) {
    t = engine::Mathf::Clamp01(t);
    return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
}

namespace {

constexpr float kBottomBarHeight = 210;
constexpr float kTopBarHeight = 180;
constexpr float kCellHeight = 160;   // one reel slot, matches Column::offsetY
constexpr float kSymbolSize = 146;
constexpr float kReelWidth = 196;
// Centres 224 apart with reels 196 wide leave a gap of 28 between neighbouring reels.
constexpr float kReelGap = 224;      // between reel centres
// Less than two cells high: with a cell in the centre it shows that one whole and (300 - 160) / 2
// = 70 units above and below it.
constexpr float kReelWindowHeight = 300;
constexpr float kWheelScale = 0.52f; // the wheel's 676-unit label ring to the page
constexpr float kWheelY = 170;       // the wheel's centre above the page's
constexpr float kControlsY = -520;   // the counter and the play button, below the page's centre
const Color kGold = kCoinGold;

// The slot machine's symbols in SlotType order: seven, horseshoe, ring,
// diamond, lemon, melon, strawberry, cherry.
const std::vector<std::string> kSlotSymbols = {"slot_symbol_1", "ld_symbol_horseshoe", "ld_symbol_ring",
                                               "slot_symbol_2", "fruit_9",             "slot_symbol_8",
                                               "fruit_6",       "slot_symbol_0"};

// A looping gentle pulse of the object's scale.
engine::AnimationState Pulse(const std::string& name, float seconds, float amount) {
    // The lambda copies the duration and the amount, because it runs on later frames, when this
    // call's arguments are gone.
    return {.name = name, .length = seconds, .loop = true, .apply = [seconds, amount](GameObject& go, float t) {
                // One full wave per loop, so the scale starts and ends at 1 and repeats without a
                // jump. An amount of 0.03 moves it between 0.97 and 1.03. The state owns the
                // object's scale while it plays: a scale set elsewhere on the same object is
                // overwritten.
                const float s = 1 + amount * std::sin(t / seconds * 2 * engine::Mathf::PI);
                go.transform().SetLocalScale({s, s, 1});
            }};
}

// A looping turn about the object's axis.
engine::AnimationState Turn(const std::string& name, float secondsPerTurn) {
    return {.name = name, .length = secondsPerTurn, .loop = true, .apply = [secondsPerTurn](GameObject& go, float t) {
                // The last angle, -360, looks the same as the first, so the loop is seamless; 8
                // seconds per turn means 45 degrees a second.
                go.transform().SetLocalEulerAngles({0, 0, -360 * t / secondsPerTurn});
            }};
}

// The red ribbon with a page's title.
void Title(GameObject* page, const std::string& text) {
    // Anchored and pivoted at the top, so the ribbon hangs directly below the top bar's strip: it
    // covers 180 to 310 units down from the page's top edge.
    GameObject* ribbon = Widget("Title", page, {0.5f, 1}, {0.5f, 1}, {720, 130}, {0, -kTopBarHeight});
    AddImage(ribbon, "panel_header", true);
    AddText(Centered("Text", ribbon, {540, 80}, {0, 10}), text, 56, kGold);
}

// "17/20" with its caption above it, and the countdown shown instead when none are left.
void PlayCounter(GameObject* page, const std::string& caption, Vector2 position, engine::Ref<engine::Text>& count,
                 engine::Ref<engine::Text>& next) {
    GameObject* pill = Centered("Counter", page, {320, 100}, position);
    AddImage(pill, "label_bg", true)->color = Color::Hex(0x2B1A55, 0.85f);
    // The caption is a child of the text it belongs to, here and for the countdown below, so
    // switching one text object on or off takes its caption along. The two objects lie on the same
    // spot, and only one is meant to show at a time.
    GameObject* countObj = Centered("UseCountText", pill, {300, 90});
    count = AddText(countObj, "20/20", 56, kCream);
    AddText(Centered("Caption", countObj, {360, 50}, {0, 80}), caption, 32, Color::Hex(0x9CF0FF));
    GameObject* nextObj = Centered("NextTimeText", pill, {300, 90});
    // Written through the reference parameters, straight into the page controller's own fields.
    next = AddText(nextObj, "", 52, kCream);
    AddText(Centered("Caption", nextObj, {360, 50}, {0, 80}), "NEW ROUND IN", 32, Color::Hex(0xFF9CA0));
    nextObj->SetActive(false);
}

// The play button with its free and ad marks, the grey button over it, and
// the "not available today" line.
struct PlayButtons {
    engine::Button* start;
    GameObject* grey;
    GameObject* free;
    GameObject* watchAd;
    GameObject* unavailable;
};

PlayButtons MakePlayButtons(GameObject* page, const std::string& name, const std::string& caption, Vector2 position) {
    PlayButtons b{};
    // The object's name comes from the caller because both the slot page and the wheel page use
    // this helper; the grey button's name is derived from it.
    b.start = PillButton(name, page, {0.5f, 0.5f}, position, {500, 176}, "btn_orange", caption);
    GameObject* start = &b.start->gameObject();
    start->AddComponent<engine::Animator>()->AddState(Pulse("breathe", 1.4f, 0.03f));
    // Both marks are children of the start button, on its top right corner, so they breathe with
    // it and disappear with it. The free mark starts visible and the ad mark hidden.
    b.free = Widget("FreeText", start, {1, 1}, {0.5f, 0.5f}, {150, 70}, {-40, -6});
    AddImage(b.free, "badge_free");
    b.watchAd = Widget("WatchAdText", start, {1, 1}, {0.5f, 0.5f}, {250, 84}, {-70, -4});
    AddImage(Widget("Badge", b.watchAd, {0, 0.5f}, {0, 0.5f}, {112, 80}, {0, 0}), "badge_video");
    AddText(Widget("Text", b.watchAd, {0, 0.5f}, {0, 0.5f}, {150, 60}, {104, 0}), "WATCH", 32, kCream);
    b.watchAd->SetActive(false);
    // A sibling of the start button with the same place and size, created later and taking
    // raycasts: while it is active it covers the button and catches the taps meant for it. As it
    // is no child of the button, it does not breathe.
    b.grey = Centered(name + "Grey", page, {500, 176}, position);
    AddImage(b.grey, "btn_grey", true, true);
    AddText(Centered("Caption", b.grey, {500, 100}, {0, 6}), caption, 76, Color::Hex(0xE2E5E8));
    b.grey->SetActive(false);
    // The button reaches 88 units above its centre and this line is 60 high, so an offset of 124
    // puts the line's lower edge at 94, 6 units clear of the button.
    b.unavailable = Centered("UnavailableText", page, {520, 60}, {position.x, position.y + 124});
    AddText(b.unavailable, "Not available today", 40, Color::Hex(0xFF9CA0));
    b.unavailable->SetActive(false);
    return b;
}

// ---------------------------------------------------------------- slot machine page

engine::Template SymbolTemplate() {
    return engine::Template("LHJSymbol", [] {
        // Made without a parent, since a template's object is placed by whoever copies it. At 146
        // units in a 160-unit slot, neighbouring symbols are 14 units apart.
        GameObject* cell = Centered("item", nullptr, {kSymbolSize, kSymbolSize});
        AddImage(cell, "slot_symbol_1")->preserveAspect = true;
        return cell;
    });
}

// The help panel: each result kind's picture, what it pays and its chance today.
void HelpPanel(GameObject* page, SlotMachine* slot) {
    Popup popup = MakePopup("Description", page, {960, 1320}, "PRIZES", "");
    GameObject* card = popup.card;
    card->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -40});
    // The result kinds in the slot's prize order: three lemons, diamonds and
    // rings pay cash, three horseshoes and sevens, a pair and three different
    // symbols pay service coins.
    struct Kind {
        // Must hold at least one symbol, because the first one is also taken as the row's type
        // below.
        std::vector<SlotType> picture;
        bool cash;
    };
    const Kind kinds[] = {
        {{SlotType::LEMON, SlotType::LEMON, SlotType::LEMON}, true},
        {{SlotType::DIAMOND, SlotType::DIAMOND, SlotType::DIAMOND}, true},
        {{SlotType::RING, SlotType::RING, SlotType::RING}, true},
        {{SlotType::HOE, SlotType::HOE, SlotType::HOE}, false},
        {{SlotType::SEVEN, SlotType::SEVEN, SlotType::SEVEN}, false},
        {{SlotType::CHERRY, SlotType::CHERRY, SlotType::MELON}, false},
        {{SlotType::STRAWBERRY, SlotType::SEVEN, SlotType::CHERRY}, false},
    };
    // Each pass adds one entry to the slot's descriptions and one to its slotItems, so index k
    // means the same result kind in both lists. A kind added to or moved in the table above moves
    // in both together.
    for (size_t k = 0; k < std::size(kinds); ++k) {
        // Rows are 124 high at steps of 138, which leaves 14 between them; the first centre is 190
        // below the card's top and the last, k = 6, is at -190 - 828 = -1018.
        const float y = -190 - 138 * static_cast<float>(k);
        GameObject* row = Widget("Row" + std::to_string(k), card, {0.5f, 1}, {0.5f, 0.5f}, {860, 124}, {0, y});
        // Odd rows get a fainter background than even ones, so that the lines are easy to tell
        // apart.
        AddImage(row, "label_bg", true)->color = Color::Hex(0x2B1A55, k % 2 ? 0.55f : 0.7f);
        auto* description = row->AddComponent<Description>();
        GameObject* picture = Widget("Picture", row, {0, 0.5f}, {0, 0.5f}, {330, 110}, {16, 0});
        // The symbol's enum value is used directly as the index into kSlotSymbols, so that list
        // has to keep the enum's order. Three symbols of 100 at steps of 110 end at 320, inside
        // the picture's 330.
        for (size_t i = 0; i < kinds[k].picture.size(); ++i)
            AddImage(Widget("Symbol" + std::to_string(i), picture, {0, 0.5f}, {0, 0.5f}, {100, 100},
                            {110 * static_cast<float>(i), 0}),
                     kSlotSymbols[static_cast<size_t>(kinds[k].picture[i])])
                ->preserveAspect = true;
        description->picture = picture;
        const bool cash = kinds[k].cash;
        // The picture ends at 16 + 330 = 346, so the value starts 14 units after it.
        GameObject* value = Widget("Value", row, {0, 0.5f}, {0, 0.5f}, {260, 90}, {360, 0});
        AddImage(Widget("Icon", value, {0, 0.5f}, {0, 0.5f}, {76, 76}, {0, 0}), cash ? "icon_cash" : "icon_coin");
        description->valueText =
            AddText(Widget("Text", value, {0, 0.5f}, {0, 0.5f}, {180, 80}, {82, 0}), "", 44, kCream, engine::TextAnchor::MiddleLeft);
        description->chanceText = AddText(Widget("Chance", row, {1, 0.5f}, {1, 0.5f}, {210, 80}, {-20, 0}), "", 44,
                                          Color::Hex(0x9CF0FF), engine::TextAnchor::MiddleRight);
        slot->descriptions.push_back(description);
        // Only the first symbol is recorded as the type: CHERRY for the pair and STRAWBERRY for
        // the three different symbols. The other fields keep their defaults.
        slot->slotItems.push_back({.type = kinds[k].picture.front()});
    }
    AddInkText(Widget("Note", card, {0.5f, 0}, {0.5f, 0}, {860, 60}, {0, 186}), "Chance of the next play, from today's prizes", 30);
    slot->closeHelpBtn = PillButton("LHJCloseHelpBtn", card, {0.5f, 0}, {0, 50}, {400, 124}, "btn_green", "OK");
    slot->descriptionObject = popup.root;
}

void SlotPage(GameObject* page, LuckyDrawMenu* menu) {
    // Added before the page has any content, so that the helpers below can fill its fields as they
    // go. This works because the whole scene is built inside a BuildScope, which holds back waking
    // until the wiring is done.
    auto* slot = page->AddComponent<SlotMachine>();
    menu->slotMachine = slot;
    slot->itemSprs = kSlotSymbols;
    Title(page, "LUCKY SLOTS");

    GameObject* machine = Centered("Machine", page, {960, 606}, {-20, 230});
    AddImage(Centered("Frame", machine, {960, 606}), "slot_frame");
    GameObject* lights = Centered("Lights", machine, {930, 580});
    AddImage(lights, "fx_glow")->color = Color::Hex(0xFFF0A0, 0.3f);
    lights->SetActive(false);
    // The pivot lies a tenth of the way up the lever, so scaling its height swings the long upper
    // part through that point and leaves the foot in place.
    GameObject* lever = Widget("Lever", machine, {1, 0.5f}, {0.5f, 0.1f}, {90, 330}, {10, -40});
    AddImage(lever, "ld_lever");
    // The lever pulled down and let go, with the machine's lights flashing.
    auto* anim = machine->AddComponent<engine::Animator>();
    // Idle changes nothing, so the Machine state has to leave the lever and the lights at rest by
    // itself.
    anim->AddState({.name = "Idle", .length = 1, .loop = true});
    anim->AddState({.name = "Machine", .length = 0.7f, .apply = [](GameObject& go, float t) {
                        // The pull rises from 0 to 1 in the first 0.25 s and falls back over the
                        // next 0.45 s, reaching 0 at 0.7 s; halfway down, at t = 0.475, it is 0.5.
                        // The maximum stops it from going below 0 at the end.
                        const float pull = t < 0.25f ? t / 0.25f : std::max(0.0f, 1 - (t - 0.25f) / 0.45f);
                        // A full pull gives a height scale of 1 - 1.6 = -0.6, which flips the
                        // lever below its pivot at 60% of its length. The child is found by name,
                        // so renaming "Lever" or "Lights" would silently stop its part of the
                        // animation.
                        if (engine::Transform* l = go.transform().Find("Lever")) l->SetLocalScale({1, 1 - 1.6f * pull, 1});
                        // The lights change every 0.12 s, lit in the even steps: on from 0 to
                        // 0.12, off until 0.24, and so on. The last lit step ends at 0.6, so they
                        // are dark when the state ends.
                        if (engine::Transform* glow = go.transform().Find("Lights"))
                            glow->gameObject().SetActive(t < 0.68f && static_cast<int>(t / 0.12f) % 2 == 0);
                    }});
    slot->machineAni = anim;

    // Three reels and the two 28-unit gaps make 588 + 56 = 644; the extra 36 and 30 give the
    // window a border of 18 at the sides and 15 above and below the strips.
    GameObject* window = Centered("Window", machine, {3 * kReelWidth + 2 * (kReelGap - kReelWidth) + 36, kReelWindowHeight + 30},
                                  {0, 6});
    AddImage(window, "panel_bg", true)->color = Color::Hex(0x1A0E2E);
    for (int i = 0; i < 3; ++i) {
        // Reel centres fall at -224, 0 and 224.
        const float x = (static_cast<float>(i) - 1) * kReelGap;
        // The strip stays in place and carries the mask, while the Column sits one level below it;
        // whatever the column holds outside the strip's 300 units of height is cut off.
        GameObject* strip = Centered("Reel" + std::to_string(i), window, {kReelWidth, kReelWindowHeight}, {x, 0});
        AddImage(strip, "slot_cell", true);
        strip->AddComponent<engine::RectMask>();
        GameObject* reel = Centered("Column", strip, {kReelWidth, kCellHeight});
        auto* column = reel->AddComponent<Column>();
        // The id equals the column's index in the slot's list, as both follow this loop.
        column->id = i;
        column->cloneImage = SymbolTemplate();
        column->slotMachine = slot;
        slot->columns.push_back(column);
    }
    // Created after the reels so that the shading lies over the symbols; the glows and the middle
    // bar come later still and lie over the shading.
    AddImage(Centered("Shade", window, {3 * kReelWidth + 2 * (kReelGap - kReelWidth), kReelWindowHeight}),
             "slot_window_shade", true)
        ->color = Color::Hex(0xFFFFFF, 0.5f);
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * kReelGap;
        for (int h = 0; h < 2; ++h) {
            // Two glows per reel on the same spot, stored at index 2 * i + h: the middle reel, i =
            // 1, has the full glow at 2 and the pair glow at 3. They are children of the window,
            // not of the strip, because at 222 units wide they would be clipped by the strip's
            // mask.
            GameObject* glow = Centered("RewardEffect" + std::to_string(2 * i + h), window, {kReelWidth + 26, kCellHeight + 40}, {x, 0});
            AddImage(glow, h == 0 ? "ld_reel_glow" : "ld_reel_glow_pair", true);
            glow->AddComponent<engine::Animator>()->AddState(Pulse("glow", 0.5f, 0.05f));
            glow->SetActive(false);
            slot->rewardItemEffect.push_back(glow);
        }
    }
    AddImage(Centered("MiddleBar", window, {3 * kReelWidth + 2 * (kReelGap - kReelWidth), 16}), "slot_middle_bar", true)
        ->color = Color::Hex(0xFF3050, 0.45f);

    slot->helpBtn = RoundButton("LHJHelpBtn", machine, {0, 1}, {0.5f, 0.5f}, {60, -40}, 110, "btn_round_blue", "ld_icon_help");
    PlayCounter(page, "PLAYS TODAY", {-320, kControlsY}, slot->useCountText, slot->nextTimeText);
    // The button spans x from -90 to 410 and the counter beside it from -480 to -160, which leaves
    // 70 units between them. The wheel page uses the same places.
    const PlayButtons buttons = MakePlayButtons(page, "LHJStartBtn", "SPIN", {160, kControlsY});
    slot->startGameBtn = buttons.start;
    slot->GreyBtn = buttons.grey;
    slot->freeText = buttons.free;
    slot->watchAdText = buttons.watchAd;
    slot->unavailableText = buttons.unavailable;
    HelpPanel(page, slot);
}

// ---------------------------------------------------------------- wheel page

engine::Template SectorLabelTemplate() {
    return engine::Template("ZZPRewardItem", [] {
        // Parentless like the other template objects, with the text left blank and a coin as the
        // icon it starts with.
        GameObject* label = Centered("RewardItem", nullptr, {220, 260});
        AddImage(Centered("Icon", label, {124, 124}, {0, 64}), "icon_coin")->preserveAspect = true;
        AddText(Centered("Text", label, {230, 80}, {0, -46}), "", 56, Color::white());
        return label;
    });
}

void WheelPage(GameObject* page, LuckyDrawMenu* menu) {
    auto* wheel = page->AddComponent<SpinWheel>();
    menu->spinWheel = wheel;
    Title(page, "LUCKY WHEEL");
    wheel->rewardItemObj = SectorLabelTemplate();
    wheel->rewardIcon = {"icon_cash", "icon_coin"};
    // Plain functions from the top of the file, stored as callables; each takes a progress from 0
    // to 1 and returns the eased progress in the same range.
    wheel->animationCurves = {EaseInOutCubic, EaseInOutSine, EaseInOutQuint};

    GameObject* root = Centered("Wheel", page, {1778, 1778}, {0, kWheelY});
    // Everything under this root is laid out in the unscaled units of the wheel, and the scale
    // brings it to page size: the 1778-unit rim becomes about 925 units wide.
    root->transform().SetLocalScale({kWheelScale, kWheelScale, 1});
    // Only this disc is given to the controller as the spinning part. The rim, the hub and the
    // pointer are its siblings, so they stay still while it turns.
    GameObject* disc = Centered("SpinningWheel", root, {1600, 1600});
    AddImage(disc, "ld_wheel");
    wheel->spinningWheelTransform = disc;
    AddImage(Centered("Rim", root, {1778, 1778}), "ld_wheel_rim");
    AddImage(Centered("Hub", root, {300, 300}), "ld_wheel_hub");
    // The pointer marks the sector straight below the centre.
    GameObject* small = Centered("SmallRewardEffect", root, {560, 560}, {0, -640});
    // The glow is a child of the fixed root, 640 units below the centre, so it stays at the
    // pointer's sector whatever the disc's angle is.
    AddImage(small, "fx_glow")->color = Color::Hex(0xFFF0A0, 0.9f);
    small->AddComponent<engine::Animator>()->AddState(Pulse("flash", 0.4f, 0.15f));
    small->SetActive(false);
    wheel->smallRewardEffect = small;
    // The pivot is on the top edge, so the pointer hangs from -730 to -1024 in wheel units. On the
    // page its tip is at 170 - 1024 * 0.52, about -362, just above the "not available today" line,
    // whose top is at -366.
    AddImage(Widget("Pointer", root, {0.5f, 0.5f}, {0.5f, 1}, {250, 294}, {0, -730}), "ld_wheel_pointer");
    // The big prize: a turning sunburst over the wheel and its banner.
    GameObject* big = Centered("BigRewardEffect", page, {10, 10}, {0, kWheelY});
    // The parent is only a small group that switches the rays and the banner together. It belongs
    // to the page and not to the wheel's root, so its children keep their full size.
    GameObject* rays = Centered("Rays", big, {1300, 1300});
    AddImage(rays, "ld_sunburst")->color = Color::Hex(0xFFFFFF, 0.6f);
    rays->AddComponent<engine::Animator>()->AddState(Turn("turn", 8));
    GameObject* banner = Centered("BigWin", big, {800, 160});
    AddText(banner, "BIG WIN!", 120, kGold)->outlineColor = Color::Hex(0x6A0A0A);
    banner->AddComponent<engine::Animator>()->AddState(Pulse("pop", 0.6f, 0.08f));
    big->SetActive(false);
    wheel->bigRewardEffect = big;

    // Comes after the wheel and the big prize effect, so its text is drawn over both.
    GameObject* popup = Centered("WinPopup", page, {600, 200});
    AddText(popup, "", 48);
    popup->SetActive(false);
    wheel->winPopup = popup;

    PlayCounter(page, "SPINS TODAY", {-320, kControlsY}, wheel->useCountText, wheel->nextTimeText);
    const PlayButtons buttons = MakePlayButtons(page, "ZZPStartBtn", "SPIN", {160, kControlsY});
    wheel->startGameBtn = buttons.start;
    wheel->GreyBtn = buttons.grey;
    wheel->freeText = buttons.free;
    wheel->watchAdText = buttons.watchAd;
    wheel->unavailableText = buttons.unavailable;
}

// ---------------------------------------------------------------- scratch page

constexpr float kCardWidth = 300, kCardHeight = 420;  // a theme card, the card art's own size
// A separate height from kCellHeight, which belongs to the slot machine's reels; nine of these
// cells make a grid of 690 x 600.
constexpr float kCellWidth = 230, kCellHeight2 = 200;  // a cell of the scratch grid
constexpr float kListTopPadding = 150;                 // room for the page's title over the list

// A theme card: its art, the theme's main icon, and the headline amount with
// a money or a coin mark. With `pressable`, a button on the whole card.
GameObject* ThemeCardObject(const std::string& name, bool pressable) {
    // Starts without a parent because it serves two uses: inside a template, and as the single
    // face card that the scratch page attaches itself.
    GameObject* go = Centered(name, nullptr, {kCardWidth, kCardHeight});
    auto* card = go->AddComponent<ThemeCard>();
    card->cardImage = AddImage(go, "Card1", false, pressable);
    // The card takes raycasts only when it is pressable, so the face card in the scratch view has
    // neither a button nor a graphic that catches taps.
    if (pressable) go->AddComponent<engine::Button>()->targetGraphic = card->cardImage.get();
    AddImage(Centered("Glow", go, {230, 230}, {0, 40}), "fx_glow")->color = Color::Hex(0xFFFFFF, 0.45f);
    card->iconImage = AddImage(Centered("Icon", go, {170, 170}, {0, 40}), "cardIcon1");
    card->iconImage->preserveAspect = true;
    GameObject* face = Centered("Face", go, {270, 96}, {0, -128});
    AddImage(face, "label_bg", true)->color = Color::Hex(0x1A0E2E, 0.75f);
    // The two marks share one place at the label's left end, since a card's amount is either money
    // or coins. Both are created active here.
    card->moneyIcon = Widget("MoneyIcon", face, {0, 0.5f}, {0, 0.5f}, {74, 74}, {8, 0});
    AddImage(card->moneyIcon.get(), "icon_cash");
    card->coinIcon = Widget("CoinIcon", face, {0, 0.5f}, {0, 0.5f}, {74, 74}, {8, 0});
    AddImage(card->coinIcon.get(), "icon_coin");
    // Seven glyphs (100,000) fit between the mark and the label's right end.
    GameObject* row = Centered("Digits", face, {10, 10}, {38, 0});
    row->transform().SetLocalScale({0.62f, 0.62f, 1});
    auto* digits = row->AddComponent<DigitSpr>();
    // The glyph's starting sprite is the digit zero; the reward panel uses a template of the same
    // glyph size, 56 x 78, and only the rows' scales differ.
    digits->digit = engine::Template("GGKDigit", [] {
        GameObject* glyph = Centered("Digit", nullptr, {56, 78});
        AddImage(glyph, "0");
        return glyph;
    });
    digits->centred = true;
    card->digitObj = digits;
    // The highlighted card breathes.
    go->AddComponent<engine::Animator>()->AddState(Pulse("Tips", 1.2f, 0.035f));
    return go;
}

// The card being scratched: a ticket with a 3 x 3 grid of symbols under a
// silver cover that is scratched away under the pointer.
GameObject* ScratchCardObject() {
    // The grid is 690 x 600 and the cover 720 x 630, both centred on the same position, so the
    // cover reaches 15 units past the grid on every side.
    constexpr Vector2 kGridSize{3 * kCellWidth, 3 * kCellHeight2};
    constexpr Vector2 kCoverSize{kGridSize.x + 30, kGridSize.y + 30};  // over the grid's edge, prize glow and all
    constexpr Vector2 kGridPosition{0, -50};
    GameObject* root = Centered("ScratchCard", nullptr, {780, 820});
    auto* card = root->AddComponent<ScratchCard>();
    AddImage(root, "ggk_ticket", true, true);
    AddText(Centered("Title", root, {700, 70}, {0, 338}), "MATCH 3 TO WIN!", 52, kGold);
    GameObject* grid = Centered("Grid", root, kGridSize, kGridPosition);
    for (int i = 0; i < ScratchCard::kCells; ++i) {
        // Cells run left to right and top to bottom: cell 5 has col 2 and row 1, which places it
        // at x = 230, y = 0. The row is subtracted from 1 because y points up. Cells are 8 units
        // smaller than their step, which leaves the gap between them.
        const int col = i % 3, row = i / 3;
        GameObject* cell = Centered("Cell" + std::to_string(i), grid, {kCellWidth - 8, kCellHeight2 - 8},
                                    {(static_cast<float>(col) - 1) * kCellWidth, (1 - static_cast<float>(row)) * kCellHeight2});
        AddImage(cell, "ggk_cell", true);
        // Pushed in loop order, so an index in itemImages is also the cell's index.
        card->itemImages.push_back(AddImage(Centered("Icon", cell, {128, 128}), "cardIcon1"));
        AddInkText(Centered("Text", cell, {210, 52}, {0, -70}), "", 40)->bold = true;
    }
    card->coinSpr = "icon_coin";
    card->moneySpr = "icon_cash";
    card->iconEffectSpr = {"ggk_glow", "ggk_glow_corner"};
    card->cloneRewardBG = engine::Template("GGKRewardGlow", [] {
        GameObject* glow = Centered("RewardGlow", nullptr, {kCellWidth, kCellWidth});
        AddImage(glow, "ggk_glow");
        glow->AddComponent<engine::Animator>()->AddState(Pulse("glow", 0.8f, 0.06f));
        return glow;
    });
    // The cover: one local unit is one mask pixel.
    GameObject* cover = Centered("Cover", root, kCoverSize, kGridPosition);
    // The cover is created after the grid and therefore hides it; the image draws the cover and
    // the ScratchMask added below handles its scratching. The card keeps a reference to each.
    auto* image = cover->AddComponent<engine::MaskedImage>();
    image->sprite = "ggk_cover";
    card->maskImage = image;
    auto* mask = cover->AddComponent<ScratchMask>();
    card->scratchMask = mask;
    // The path of a scratch: the listener reports a single touch or a list of points, the mask
    // applies them, and the mask's own OnScratch event then asks for the sound. The listener and
    // the mask are components of the same object, so the raw pointer captured here belongs to the
    // cover the listener sits on.
    auto* touch = cover->AddComponent<UITouchListener>();
    touch->OnTouch.AddListener([mask](int x, int y, int type) { mask->Scratch(x, y, type); });
    touch->OnTouchList.AddListener([mask](const std::vector<Vector2>& points) { mask->ScratchList(points); });
    mask->OnScratch.AddListener([] {
        if (LDSoundCtrl* sound = LDSoundCtrl::sInstance) sound->Scratch();
    });
    return root;
}

// The countdown card at the end of the list.
void NextTimeCard(GGKPanel* panel, GameObject* list) {
    // A child of the card list and as large as a theme card, so the grid lays it out as one more
    // cell and it scrolls with the cards.
    GameObject* next = Centered("NextTimeCard", list, {kCardWidth, kCardHeight});
    AddImage(next, "ggk_next_card");
    AddText(Centered("Caption", next, {260, 60}, {0, -70}), "NEW CARDS IN", 34, Color::Hex(0x9CF0FF));
    panel->nextTimeText = AddText(Centered("NextTimeText", next, {260, 70}, {0, -134}), "", 50, kCream);
    next->SetActive(false);
    panel->nextTimeCard = next;
}

// Three cards paid out: an ad unlocks the next three.
void UnlockPanel(GGKPanel* panel, GameObject* page) {
    Popup popup = MakePopup("UnlockPanel", page, {900, 860}, "MORE CARDS", "");
    AddImage(Centered("Icon", popup.card, {200, 200}, {0, 160}), "icon_video");
    AddInkText(Centered("Text", popup.card, {760, 150}, {0, -30}), "Watch a video to unlock\n3 more scratch cards", 46);
    // The upper button occupies 200 to 350 units above the card's lower edge and the lower one 50
    // to 170, so 30 units separate them.
    panel->unlockBtn = PillButton("GGKUnlockBtn", popup.card, {0.5f, 0}, {0, 200}, {520, 150}, "btn_green", "WATCH", "icon_video");
    panel->thanksBtn = PillButton("GGKThanksBtn", popup.card, {0.5f, 0}, {0, 50}, {420, 120}, "btn_grey", "NO, THANKS");
    panel->unlockPanel = popup.root;
}

void ScratchPage(GameObject* page, LuckyDrawMenu* menu) {
    auto* panel = page->AddComponent<GGKPanel>();
    menu->ggkPanel = panel;
    // The builders are stored here and not called directly, so the page itself starts with an
    // empty list and no scratch card.
    panel->cloneCard = engine::Template("GGKCard", [] { return ThemeCardObject("GGKCard", true); });
    panel->cloneScratchCard = engine::Template("GGKScratchCard", [] { return ScratchCardObject(); });

    // The list view: the cards in a scroll view between the top bar and the bottom bar.
    GameObject* listView = Stretched("CardView", page);
    // The page has two views, the card list and the scratch view. The list is left active and the
    // scratch view is switched off at the end of its setup.
    panel->cardViewPart = listView;
    // Hung below the top bar and shortened by the height of both bars, so the cards are clipped
    // before they slide under either of them.
    GameObject* viewport = Widget("CardScroll", listView, {0.5f, 1}, {0.5f, 1}, {GGKPanel::kListWidth, 1920 - GGKPanel::kBarsHeight},
                                  {0, -kTopBarHeight});
    AddImage(viewport, "", false, true)->color = Color::clear();  // a drag between the cards scrolls too
    viewport->AddComponent<engine::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    panel->cardScrollRect = scroll;
    // Pivoted at the top left with no height yet, so the content can grow downwards from the
    // viewport's top as cards are added.
    GameObject* list = Widget("CardRoot", viewport, {0, 1}, {0, 1}, {GGKPanel::kListWidth, 0}, {0, 0});
    auto* grid = list->AddComponent<engine::GridLayout>();
    grid->cellSize = {kCardWidth, kCardHeight};
    grid->spacing = {20, 36};
    grid->constraintCount = 3;
    // What three cards and the two 20-unit gaps leave of the list's width, 940 units less, is
    // halved, so that the columns stand centred. A change to the spacing or the column count has
    // to be made here too.
    grid->paddingLeft = (GGKPanel::kListWidth - 3 * kCardWidth - 2 * 20) / 2;
    grid->paddingTop = kListTopPadding;
    scroll->content = list->GetComponent<engine::RectTransform>();
    panel->cardRoot = list;
    NextTimeCard(panel, list);
    // Forty units larger than a card each way, which leaves a rim of 20 around it. It hangs on the
    // page, outside the list, so neither the grid nor the viewport's mask affects it.
    GameObject* tips = Centered("TipsEffect", page, {kCardWidth + 40, kCardHeight + 40});
    AddImage(tips, "ggk_highlight", true);
    tips->SetActive(false);
    panel->effectTipsObj = tips;
    // On the list view but not in the scrolled list, and created after the viewport: it stays
    // still, is drawn over the cards, and goes away with the view. The ribbon is 130 high, so the
    // list's top padding of 150 starts the first row 20 below it.
    Title(listView, "SCRATCH CARDS");

    // The scratch view: the card's face above the card being scratched.
    GameObject* action = Centered("ActionView", page, {GGKPanel::kScratchWidth, 1920});
    panel->actionViewPart = action;
    GameObject* face = ThemeCardObject("ActionShowCard", false);
    // Attached without keeping the world placement, so the position and scale set next count from
    // the new parent.
    face->transform().SetParent(&action->transform(), false);
    face->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 540});
    face->transform().SetLocalScale({0.72f, 0.72f, 1});
    // The card's pulse writes a scale around 1 on this same object, so a running animator would
    // overwrite the 0.72 set above.
    face->GetComponent<engine::Animator>()->SetEnabled(false);
    panel->actionShowCard = face->GetComponent<ThemeCard>();
    // An anchor point for the scratch card. That card is 820 high, so around y = -180 it reaches
    // from -590 to 230, clear of the face card above, whose lower edge is near 389.
    GameObject* cardRoot = Centered("ScratchCardRoot", action, {10, 10}, {0, -180});
    panel->scratchCardParent = cardRoot;
    // Lies on the scratch card's top right corner, at about (390, 230). It is created after the
    // card's parent, so it is drawn above the card.
    GameObject* close = Centered("GGKCloseBtn", action, {128, 128}, {380, 240});
    panel->closeBtn = close->AddComponent<engine::Button>();
    panel->closeBtn->targetGraphic = AddImage(close, "icon_close", false, true);
    action->SetActive(false);
    // Built last, so the popup covers both the list and the scratch view.
    UnlockPanel(panel, page);
}

// ---------------------------------------------------------------- frame

// A rectangle spanning the fractions [from, to] of its parent's width and
// `height` units of its middle, `inset` units in from both ends.
GameObject* Span(const std::string& name, GameObject* parent, float from, float to, float height, float inset) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = {from, 0.5f};
    rt->anchorMax = {to, 0.5f};
    // With the anchors apart, sizeDelta is added to the width between them, so a negative value
    // shrinks the box. In a parent 876 wide, from 0 to 0.465 with an inset of 8 gives 407 - 16 =
    // 391 units.
    rt->sizeDelta = {-2 * inset, height};
    rt->SetAnchoredPosition({0, 0});
    return go;
}

void MoneyBar(GameObject* canvas, GameObject* flyRoot) {
    // Across the top between the home button and the right edge, whatever the screen's width.
    GameObject* bar = GameObject::Create("MoneyBar", &canvas->transform());
    auto* rt = bar->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // Keeps 176 units free on the left and 28 on the right: the width shrinks by their sum and the
    // centre moves by half their difference, 74. On a canvas 1080 wide the bar runs from 176 to
    // 1052, and the home button ends at 28 + 124 = 152.
    rt->sizeDelta = {-(176 + 28), 110};
    rt->SetAnchoredPosition({(176 - 28) / 2.0f, -40});
    auto* money = bar->AddComponent<LDMoneyPanel>();
    auto pill = [bar](const std::string& name, float from, float to, const std::string& icon) {
        GameObject* go = Span(name, bar, from, to, 110, 8);
        auto* button = go->AddComponent<engine::Button>();
        button->targetGraphic = AddImage(go, "label_bg", true, true);
        button->targetGraphic->color = Color::Hex(0x2B1A55, 0.85f);
        AddImage(Widget("Icon", go, {0, 0.5f}, {0.5f, 0.5f}, {120, 120}, {40, 0}), icon);
        AddImage(Widget("Plus", go, {1, 0.5f}, {0.5f, 0.5f}, {64, 64}, {-40, 0}), "icon_plus");
        // Starts as the whole width of the pill and is then narrowed to leave 102 units on the
        // left and 78 on the right. The icon reaches to 100 from the left and the plus mark to 72
        // from the right, so the amount touches neither.
        GameObject* textBox = Span("Text", go, 0, 1, 90, 0);
        auto* box = textBox->GetComponent<engine::RectTransform>();
        box->sizeDelta.x = -(102 + 78);
        box->SetAnchoredPosition({(102 - 78) / 2.0f, 0});
        auto* text = AddText(textBox, "0", 46, kCream, engine::TextAnchor::MiddleLeft);
        return std::pair{button, text};
    };
    auto [cashBtn, cashText] = pill("LDMoneyBtn", 0, 0.465f, "icon_cash");
    auto [coinBtn, coinText] = pill("LDCoinBtn", 0.465f, 1, "icon_coin");
    money->moneyBtn = cashBtn;
    money->moneyText = cashText;
    money->coinBtn = coinBtn;
    money->coinText = coinText;
    // Both pills lead to the same call; the whole pill is the button, and the plus mark is only a
    // picture on it.
    for (engine::Button* button : {cashBtn, coinBtn})
        button->onClick.AddListener([money] { money->OnOpenWindfall(); });
    money->flyEffectParent = flyRoot;
    money->flyCloneEffect = engine::Template("LDFlyEffect", [] {
        GameObject* effect = Centered("FlyEffect", nullptr, {150, 150});
        AddImage(effect, "fx_glow")->color = Color::Hex(0xFFE070, 0.9f);
        // The turn is on a child, so the spark spins while the glow keeps its angle and the
        // effect's own transform stays free for its flight.
        GameObject* spark = Centered("Spark", effect, {110, 110});
        AddImage(spark, "fx_spark");
        spark->AddComponent<engine::Animator>()->AddState(Turn("spin", 0.8f));
        return effect;
    });
}

void BottomBar(GameObject* canvas, LuckyDrawMenu* menu) {
    GameObject* bar = GameObject::Create("BottomPart", &canvas->transform());
    // Stretched over the full width of the canvas and fixed to its lower edge, whatever the
    // screen's size.
    auto* rt = bar->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, kBottomBarHeight};
    rt->SetAnchoredPosition({0, 0});
    // The bar itself takes raycasts, so a tap beside the tab buttons does not reach the page
    // behind it.
    AddImage(bar, "ld_bottom_bar", true, true);
    menu->bottomPart = bar;

    // Created before the tabs so that it lies under their icons and captions. The marker, the two
    // splits and the three tabs all start at the bar's middle; this function gives them no places
    // side by side.
    GameObject* marker = Centered("SelPart", bar, {360, 196}, {0, -4});
    AddImage(marker, "ld_tab_marker", true);
    menu->selPartObj = marker;
    auto* barAni = bar->AddComponent<engine::Animator>();
    barAni->AddState({.name = "BottomIdle", .length = 1, .loop = true});
    // The marker springs open under the newly selected button.
    barAni->AddState({.name = "BottomPart", .length = 0.3f, .apply = [](GameObject& go, float t) {
                          const float u = engine::Mathf::Clamp01(t / 0.3f);
                          // The width grows from 0.7 to 1.08 in the first 60% of the time, 0.18 s,
                          // and then settles to exactly 1 at 0.3 s, so going back to the idle
                          // state shows no jump. Height is left alone.
                          const float s = u < 0.6f ? 0.7f + u / 0.6f * 0.38f : 1.08f - (u - 0.6f) / 0.4f * 0.08f;
                          if (engine::Transform* m = go.transform().Find("SelPart")) m->SetLocalScale({s, 1, 1});
                      },
                      .next = "BottomIdle"});
    menu->bottomSelAni = barAni;
    menu->leftSplitObj = Centered("LeftSplit", bar, {14, 130});
    menu->rightSplitObj = Centered("RightSplit", bar, {14, 130});
    AddImage(menu->leftSplitObj.get(), "ld_tab_split");
    AddImage(menu->rightSplitObj.get(), "ld_tab_split");

    struct Page {
        const char* name;
        const char* icon;
        const char* caption;
        // A reference to the menu's own field, so the assignment at the end of the loop stores the
        // button in the menu and not in this local table.
        engine::Ref<engine::Button>& button;
    };
    const Page pages[] = {{"LHJBtn", "ld_icon_slots", "SLOTS", menu->lhjBtn},
                          {"ZZPBtn", "ld_icon_wheel", "WHEEL", menu->zzpBtn},
                          {"GGKBtn", "ld_icon_scratch", "SCRATCH", menu->ggkBtn}};
    for (const Page& p : pages) {
        GameObject* go = Centered(p.name, bar, {360, 200}, {0, 0});
        auto* button = go->AddComponent<engine::Button>();
        // A clear image that still takes raycasts makes the full 360 x 200 area the target, not
        // just the icon and the caption.
        auto* hit = AddImage(go, "", false, true);
        hit->color = Color::clear();
        button->targetGraphic = hit;
        AddImage(Centered("Icon", go, {128, 128}, {0, 24}), p.icon);
        AddText(Centered("Caption", go, {340, 50}, {0, -66}), p.caption, 36);
        // Selected: a hop, then a slow bob.
        auto* hop = go->AddComponent<engine::Animator>();
        hop->AddState({.name = "BtnAnimation", .length = 0.35f, .apply = [](GameObject& g, float t) {
                           // Half a sine wave: the tab is largest, 1.18, at 0.175 s and is back at
                           // 1 when the hop ends. The bob that follows also begins at 1, so the
                           // two join smoothly.
                           const float u = engine::Mathf::Clamp01(t / 0.35f);
                           const float s = 1 + 0.18f * std::sin(u * engine::Mathf::PI);
                           g.transform().SetLocalScale({s, s, 1});
                       },
                       .next = "BtnSelected"});
        hop->AddState(Pulse("BtnSelected", 1.6f, 0.04f));
        p.button = button;
    }
}

// The reward panel: a dimmed screen, a card with the prize in money or coin
// digits under a turning sunburst, and the collect button.
void RewardPanel(GameObject* canvas, LuckyDrawMenu* menu) {
    // The component sits on this outer object, while the popup inside it is what mainObj refers
    // to; showing and hiding the popup therefore does not switch off the component's own object.
    GameObject* root = Stretched("LDGetRewardPanel", canvas);
    auto* panel = root->AddComponent<LDGetRewardPanel>();
    menu->getRewardPanel = panel;
    Popup popup = MakePopup("Main", root, {880, 820}, "YOU WON!", "");
    GameObject* card = popup.card;
    // A sunburst turns behind the card.
    GameObject* rays = Centered("Rays", popup.root, {1300, 1300}, {0, 80});
    // Made after the popup's card, the rays would be drawn over it; moving them to the front of
    // the sibling order puts them behind.
    rays->transform().SetAsFirstSibling();
    AddImage(rays, "ld_sunburst");
    rays->AddComponent<engine::Animator>()->AddState(Turn("turn", 10));
    auto digitTemplate = engine::Template("LDDigit", [] {
        GameObject* glyph = Centered("Digit", nullptr, {56, 78});
        AddImage(glyph, "0");
        return glyph;
    });
    // Builds one way of showing the prize and stores its digit display through the reference. The
    // money and the coin part fill the same area of the card and both start hidden, so the right
    // one can be switched on for each prize.
    auto part = [card, &digitTemplate](const std::string& name, const std::string& icon, engine::Ref<DigitSpr>& digits) {
        GameObject* go = Centered(name, card, {700, 460}, {0, 50});
        AddImage(Centered("Glow", go, {420, 420}, {0, 70}), "fx_glow")->color = Color::Hex(0xFFF6C0, 0.8f);
        AddImage(Centered("Icon", go, {240, 240}, {0, 70}), icon);
        GameObject* row = Centered("Digits", go, {10, 10}, {0, -130});
        // Brings the 56 x 78 glyphs to about 95 x 133 units.
        row->transform().SetLocalScale({1.7f, 1.7f, 1});
        auto* display = row->AddComponent<DigitSpr>();
        display->digit = digitTemplate;
        display->centred = true;
        digits = display;
        go->SetActive(false);
        return go;
    };
    panel->moneyPart = part("MoneyPart", "icon_cash", panel->moneyDigit);
    panel->coinPart = part("CoinPart", "icon_coin", panel->coinDigit);
    panel->okBtn = PillButton("LDRewardOkBtn", card, {0.5f, 0}, {0, 50}, {460, 150}, "btn_green", "COLLECT");
    auto* pop = card->AddComponent<engine::Animator>();
    // The two states work as a pair: the pop-in names "Shown" as the state to go on to, so the
    // names must stay equal. The animator is on the card, so the dimmed screen and the rays do not
    // scale with it.
    pop->AddState(HoldScale("Shown", 1));
    pop->AddState(PopIn("GetReward", 0.35f, "Shown"));
    panel->mainAni = pop;
    panel->mainObj = popup.root;
}

void Sounds(GameObject* canvas) {
    GameObject* go = GameObject::Create("LDSoundCtrl", &canvas->transform());
    auto* sound = go->AddComponent<LDSoundCtrl>();
    sound->audioSource = go->AddComponent<engine::AudioSource>();
    sound->jacketPot = engine::AudioClip::Load("SFX/ld_jackpot");
    sound->unJacketPot = engine::AudioClip::Load("SFX/ld_win");
    sound->spin = engine::AudioClip::Load("SFX/ld_spin");
    sound->spinStart = engine::AudioClip::Load("SFX/ld_spin_start");
    sound->spinStop = engine::AudioClip::Load("SFX/ld_spin_stop");
    sound->popGGKPanel = engine::AudioClip::Load("SFX/ld_card_pop");
    sound->slot = engine::AudioClip::Load("SFX/ld_slot_start");
    sound->scratch = engine::AudioClip::Load("SFX/ld_scratch");

    // Created at the scene's root, outside the canvas, with a source of its own beside the one
    // that LDSoundCtrl uses.
    GameObject* audio = GameObject::Create("AudioManager");
    auto* sounds = audio->AddComponent<AudioManager>();
    sounds->soundAudioSources = audio->AddComponent<engine::AudioSource>();
    // The same source is used for sound effects and entered in the general list, so anything done
    // to the whole list reaches it too.
    sounds->audioSources.push_back(sounds->soundAudioSources);
    sounds->music = "music_luckydraw";
}

}  // namespace

LuckyDrawMenu* BuildLuckyDrawScene() {
    engine::Runtime::BuildScope scope;  // components wake once the whole tree is wired
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0x160932);

    GameObject* canvas = GameObject::Create("LuckyDrawCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    canvas->AddComponent<LDResCtrl>();
    auto* menu = canvas->AddComponent<LuckyDrawMenu>();
    AddImage(Stretched("Background", canvas), "ld_bg");

    // The three page roots are made first and so lie over the background but under everything that
    // is built after them.
    GameObject* slotPage = Stretched("LHJGamePanel", canvas);
    GameObject* wheelPage = Stretched("ZZPGamePanel", canvas);
    GameObject* scratchPage = Stretched("GGKGamePanel", canvas);
    SlotPage(slotPage, menu);
    WheelPage(wheelPage, menu);
    ScratchPage(scratchPage, menu);
    menu->lhjGamePanel = slotPage;
    menu->zzpGamePanel = wheelPage;
    menu->ggkGamePanel = scratchPage;
    // Switched off only after each page is filled; all three are off when the function returns, so
    // a page has to be activated before it can be seen.
    for (GameObject* page : {slotPage, wheelPage, scratchPage}) page->SetActive(false);

    menu->homeBtn = RoundButton("HomeBtn", canvas, {0, 1}, {0, 1}, {28, -36}, 124, "btn_round_blue", "ld_icon_home");
    // From here on the order of the calls is the order of the layers: tab bar, reward panel, money
    // bar. The money bar is thus drawn over the reward panel.
    BottomBar(canvas, menu);
    RewardPanel(canvas, menu);
    GameObject* flyRoot = Stretched("FlyEffects", canvas);
    MoneyBar(canvas, flyRoot);
    // The money bar needs this object as the parent of its flying effects, so the object is
    // created before the bar; moving it to the end afterwards draws the effects over the bar.
    flyRoot->transform().SetAsLastSibling();
    Sounds(canvas);
    // Every button of the scene clicks, as the HUD's do.
    for (engine::Button* button : canvas->GetComponentsInChildren<engine::Button>(true))
        button->onClick.AddListener([] { AudioManager::NormalButtonClick(); });
    // Runs after the loop above, which covers the buttons found under this canvas at that moment,
    // so the message panels' buttons get no click sound from it.
    BuildMessagePanels();
    return menu;
}
