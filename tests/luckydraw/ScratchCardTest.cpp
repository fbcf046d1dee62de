// The scratch-card page as a player meets it: the list of the day's deck,
// opening a card, scratching its cover with the pointer, closing, paying out
// and the unlock ad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/KeyDef.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskedImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "luckydata/CThemeData.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydraw/DigitSpr.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LDResCtrl.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ScratchMask.h"
#include "luckydraw/ThemeCard.h"
#include "luckydraw/UITouchListener.h"
#include "platform/Platform.h"
#include "tests/luckydraw/LuckyDrawSceneFixture.h"

using engine::Vector2;

namespace {

constexpr int kPatch = 25793;  // pixels of a patch of radius 90 wholly on the cover

class GGKTest : public ldscene::LuckyDrawSceneTest {
protected:
    // page(), card() and mask() follow the scene's own pointers anew at each call, so a test that
    // needs a stable object must keep the reference itself.
    GGKPanel& page() { return *menu().ggkPanel; }
    ScratchCard& card() { return *page().scratchCard; }
    ScratchMask& mask() { return *card().scratchMask; }

    // Listed cards are the active entries of cardList, in its order. Null and inactive entries are
    // skipped, so the result's size is the number of cards a player can see.
    std::vector<ThemeCard*> Listed() {
        std::vector<ThemeCard*> shown;
        for (const auto& c : page().cardList)
            if (c && c->gameObject().activeSelf()) shown.push_back(c.get());
        return shown;
    }
    // The lookup goes by cardIndex, not by place in the list: once cards 0 to 2 are used,
    // Listed(3) still finds card 3, now at the front. A null result means that the card is no
    // longer offered, which the closing test relies on.
    ThemeCard* Listed(int cardIndex) {
        for (ThemeCard* c : Listed())
            if (c->cardIndex == cardIndex) return c;
        return nullptr;
    }
    // Taps a listed card's button.
    void Open(int cardIndex) {
        ThemeCard* listed = Listed(cardIndex);
        // A failed ASSERT leaves only this helper, not the calling test, so callers check IsSpin()
        // or the unlock panel for themselves afterwards.
        ASSERT_NE(listed, nullptr) << "card " << cardIndex << " is listed";
        listed->GetComponent<engine::Button>()->Click();
        Frame();
    }
    // One frame; the pointer's "this frame" flags end with it, as between the frames of a run.
    void Frame() {
        // The frame has to run before BeginFrame: a press or release set by the test just before
        // must still be visible to the components during Run.
        Run(kFrame);
        engine::Input::BeginFrame();
    }
    // The screen point at the middle of a widget.
    static Vector2 ScreenOf(engine::Component& widget) {
        // The widget needs a RectTransform under a canvas; neither is checked here.
        const engine::Vector3 p = widget.transform().position();
        return widget.GetComponent<engine::RectTransform>()->canvas()->CanvasToScreen({p.x, p.y});
    }
    // The screen point over mask pixel (x, y) of the open card.
    Vector2 CoverPoint(float x, float y) {
        auto* rect = mask().GetComponent<engine::RectTransform>();
        // The rect's own corner (r.x, r.y) is mask pixel (0, 0), at one pixel per local unit. With
        // a corner at x = -300, pixel 100 lies at local x = -200. TransformPoint then applies the
        // scale of the scratch view, and coordinates outside the mask give points off the cover.
        const engine::Rect r = rect->rect();
        const engine::Vector3 p = mask().transform().TransformPoint({r.x + x, r.y + y, 0});
        return rect->canvas()->CanvasToScreen({p.x, p.y});
    }
    // The whole cover scratched away through its mask.
    void ScratchOut() {
        std::vector<Vector2> points;
        // Points 90 apart leave no gap for patches of radius 90: the middle of a grid square is
        // only about 64 pixels from its corners. Going 90 past the size puts a point on or beyond
        // the far edge, so the last strip is reached too.
        for (int y = 0; y < mask().height + 90; y += 90)
            for (int x = 0; x < mask().width + 90; x += 90) points.push_back({static_cast<float>(x), static_cast<float>(y)});
        mask().ScratchList(points);
    }
    // Opens a card, scratches it out, collects the prize and closes it.
    void Play(int cardIndex) {
        // The card must be listed and a play must be left, or the first assertion fails.
        // Scratching out already pays the prize, so the close button here only puts the card away.
        Open(cardIndex);
        ASSERT_TRUE(page().IsSpin());
        ScratchOut();
        ASSERT_TRUE(RewardShown());
        rewardPanel().OnClickOk();
        page().closeBtn->Click();
        Frame();
    }
    // A deck of these prizes and faces (icons all 1), nothing used.
    void SetDeck(const std::vector<int>& rewards, const std::vector<int>& faces) {
        // The lists are stored first, then the controller updates from them, and the page is
        // refreshed last; a test that reads Listed() before that would see the old deck.
        LDDataCtrl::SaveGGKReward(rewards);
        LDDataCtrl::SaveList(KeyDef::GGK_FACE_LIST, faces);
        LDDataCtrl::SaveList(KeyDef::GGK_ICON_LIST, std::vector<int>(rewards.size(), 1));
        // The used flags are numbered from 1, so card index 0 has the suffix "1". Flags beyond the
        // new deck's length keep their values.
        for (size_t i = 0; i < rewards.size(); ++i) env.settings().SetInt(KeyDef::GGK_IS_USED + std::to_string(i + 1), 0);
        ctrl().UpdateGGKReward();
        page().UpdateList();
        Frame();
    }
    int Uploads(const std::string& code) {
        int n = 0;
        // The statistics code is the second argument of the call. The size is tested first, so
        // shorter calls are passed over and not indexed out of range.
        for (const auto& call : env.bridge().CallsOf("upload103Statistics"))
            n += call.args.size() > 1 && call.args[1].AsString() == code;
        return n;
    }
    // How many grid cells show this icon.
    int CellsShowing(const std::string& sprite) {
        int n = 0;
        for (const auto& image : card().itemImages) n += image->sprite == sprite;
        return n;
    }
};

TEST_F(GGKTest, ADeckOfTwentyShowsTwentyCardsOnlyTheFirstHighlightedAndNoCountdownCard) {
    ASSERT_EQ(ctrl().ggkRewardList.size(), 20u) << "a first day's deck";
    const std::vector<ThemeCard*> shown = Listed();
    ASSERT_EQ(shown.size(), 20u);
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k]->cardIndex, static_cast<int>(k));
        EXPECT_EQ(shown[k]->gameObject().name, "GGKCard" + std::to_string(k + 1));
        EXPECT_EQ(shown[k]->GetComponent<engine::Animator>()->enabled(), k == 0) << "only the highlighted card breathes";
    }
    // The highlight is a single object that hangs under one card, so its parent tells which card
    // is highlighted.
    ASSERT_TRUE(Active(page().effectTipsObj));
    EXPECT_EQ(page().effectTipsObj->transform().parent(), &shown[0]->transform());
    EXPECT_FALSE(Active(page().nextTimeCard));
    EXPECT_FALSE(page().IsSpin());
    // The list scrolls with the pointer; a drag does not open the card it began on.
    engine::ScrollRect& scroll = *page().cardScrollRect;
    const Vector2 start = ScreenOf(*shown[3]);
    // Press, move and release each get a frame of their own, so the scroll view sees the pointer
    // travel while it is held. The release comes 400 pixels from the press, still with the
    // button's card as the starting point.
    engine::Input::PointerPressed(start);
    Frame();
    engine::Input::PointerMoved({start.x, start.y + 400});
    Frame();
    engine::Input::PointerReleased({start.x, start.y + 400});
    Frame();
    EXPECT_LT(scroll.verticalNormalizedPosition(), 1) << "dragged up";
    EXPECT_FALSE(page().IsSpin()) << "a drag is no tap";
}

TEST_F(GGKTest, ThreeCardsLeftShowNoCountdownCardTwoShowItLast) {
    // Marking cards through the controller goes round the limit of three plays between ads, but it
    // does not redraw the page, hence the UpdateList() calls. 17 of 20 used leaves three cards;
    // index 17 below is the eighteenth and leaves two.
    for (int k = 0; k < 17; ++k) ctrl().UsedGGKCard(k);
    page().UpdateList();
    EXPECT_EQ(Listed().size(), 3u);
    EXPECT_FALSE(Active(page().nextTimeCard));
    ctrl().UsedGGKCard(17);
    page().UpdateList();
    Run(0.5);
    EXPECT_EQ(Listed().size(), 2u);
    ASSERT_TRUE(Active(page().nextTimeCard));
    // The order of the children is checked because being active alone does not show where in the
    // list the countdown card stands.
    const auto& siblings = page().cardRoot->transform().children();
    EXPECT_EQ(siblings.back(), &page().nextTimeCard->transform()) << "the last item";
    const std::string left = page().nextTimeText->text;
    EXPECT_TRUE(left.size() == 8 && left[2] == ':' && left[5] == ':') << "HH:MM:SS, not " << left;
}

TEST_F(GGKTest, AfterTheThirdCardPaysOutAnyCardShowsTheUnlockPanelAndTheAdOpensThreeMore) {
    for (int k = 0; k < 3; ++k) Play(k);
    EXPECT_EQ(ctrl().GetGGKTodayUseCount(), 3);
    EXPECT_EQ(Uploads("ggk_play"), 3) << "once per card, however often the cover passes three quarters";
    // One card far down the list and the next one in line are both refused, so the limit belongs
    // to the page and not to a card. Card 3 must stay unused, as it is played after the ad.
    for (int k : {10, 3}) {
        Open(k);
        EXPECT_TRUE(Active(page().unlockPanel)) << k;
        EXPECT_FALSE(page().IsSpin()) << "nothing opens";
        page().thanksBtn->Click();
        EXPECT_FALSE(Active(page().unlockPanel));
    }
    // This refused tap brings the panel back, which the loop above closed each time; the unlock
    // button is on it.
    Open(3);
    page().unlockBtn->Click();
    WatchAd();
    EXPECT_FALSE(Active(page().unlockPanel));
    // The ad resets only the count of plays. The used cards stay used, so after three more plays
    // the list holds 20 - 6 = 14 cards.
    EXPECT_EQ(ctrl().GetGGKTodayUseCount(), 0);
    EXPECT_EQ(Uploads("ggk_video"), 1);
    for (int k = 3; k < 6; ++k) Play(k);
    Open(6);
    EXPECT_TRUE(Active(page().unlockPanel)) << "three more, then the ad again";
    EXPECT_EQ(Listed().size(), 14u);
}

TEST_F(GGKTest, ClosingPaysACardScratchedMoreThanTenPixelsAndReturnsOneScratchedLessUnchanged) {
    struct Case {
        int pixels;
        bool pays;
    };
    // 10 and 11 lie on either side of the limit. The first two cases hand the card back, so all
    // three open the same one, and only the last uses it up.
    for (const Case c : {Case{0, false}, Case{10, false}, Case{11, true}}) {
        SCOPED_TRACE(c.pixels);
        const int first = Listed().front()->cardIndex;
        const int count = ctrl().GetGGKTodayUseCount();
        Open(first);
        ASSERT_TRUE(page().IsSpin());
        EXPECT_FALSE(Active(menu().bottomPart)) << "the scratch view hides the bar";
        EXPECT_FALSE(menu().homeBtn->gameObject().activeSelf());
        // Pixels are cleared one at a time, since a single touch with the pointer would clear a
        // patch of thousands and could never stop at 10 or 11.
        std::span<ScratchMask::Pixel> pixels = mask().maskTexture->EditPixels();
        for (int x = 0; x < c.pixels; ++x) mask().TryScratchPixel(x, 0, pixels);
        // Busy: no other page, no way home.
        menu().OnSelLhj();
        menu().OnClickHome();
        Run(2 * kFrame);
        EXPECT_EQ(menu().selPartIndex, LuckyDrawCtrl::GameTypeGGK);
        EXPECT_EQ(env.runtime().activeScene(), "LuckyDrawScene");

        // One button has two effects here: on a card scratched enough and not yet paid it pays and
        // leaves the card open, otherwise it closes the view. That is why the paying case presses
        // it a second time below.
        page().closeBtn->Click();
        EXPECT_EQ(RewardShown(), c.pays);
        EXPECT_EQ(page().IsSpin(), c.pays) << "a paid card stays on show until closed again";
        EXPECT_EQ(ctrl().IsUsedGGKCard(first), c.pays);
        EXPECT_EQ(ctrl().GetGGKTodayUseCount(), count + (c.pays ? 1 : 0));
        if (c.pays) {
            EXPECT_FALSE(card().maskImage->enabled()) << "the whole grid shows";
            rewardPanel().OnClickOk();
            page().closeBtn->Click();
        }
        Frame();
        EXPECT_FALSE(page().IsSpin());
        EXPECT_TRUE(Active(menu().bottomPart));
        EXPECT_EQ(Listed(first) != nullptr, !c.pays);
    }
}

TEST_F(GGKTest, APrizeOf48ShowsThreeMainIconsAndItsRealPrizeAPrizeOf59NoneAndADecoy) {
    // A face of -1 means no decoy, so card 0 advertises its own prize. Card 1 advertises face 12
    // while its grid holds prize 59.
    SetDeck({48, 59}, {-1, 12});
    ASSERT_EQ(Listed().size(), 2u);
    struct Case {
        int card;
        int mainIcons;
        bool coinMark;
        std::vector<std::string> headline;
        std::string prizeText;
    };
    const Case cases[] = {{0, 3, true, {"5", "0", "0", "0"}, "5000"},                  // its real prize, 5000 coins
                          {1, 0, true, {"8", "digit_mark", "0", "0", "0"}, "100"}};   // a decoy face of 8,000 coins
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ThemeCard& listed = *Listed(c.card);
        EXPECT_EQ(listed.coinIcon->activeSelf(), c.coinMark);
        // Exactly one of the two currency marks is on, so the money mark must be the opposite of
        // the coin mark.
        EXPECT_NE(listed.moneyIcon->activeSelf(), c.coinMark);
        EXPECT_EQ(listed.digitObj->Sprites(), c.headline);
        // The theme differs from card to card and is read from the controller. Themes count from 0
        // and their sprites from 1, so theme 0 is drawn with "Card1".
        const int theme = ctrl().ggkThemeList[static_cast<size_t>(c.card)];
        EXPECT_EQ(listed.cardImage->sprite, "Card" + std::to_string(theme + 1));
        Open(c.card);
        EXPECT_EQ(page().actionShowCard->digitObj->Sprites(), c.headline) << "the card's face above it";
        EXPECT_EQ(CellsShowing(LDResCtrl::GetThemeIcon(CThemeData::GetThemeMainIcon(theme))), c.mainIcons);
        // A negative result must stop the test here, because cast to size_t it would become a huge
        // index into itemImages.
        const int prize = card().PrizeCell();
        ASSERT_GE(prize, 0);
        engine::Image& cell = *card().itemImages[static_cast<size_t>(prize)];
        EXPECT_EQ(cell.sprite, "icon_coin");
        EXPECT_FLOAT_EQ(cell.transform().localScale().x, 1.3f);
        EXPECT_FLOAT_EQ(cell.transform().localPosition().y, 34);
        EXPECT_EQ(cell.transform().parent()->gameObject().GetComponentInChildren<engine::Text>()->text, c.prizeText);
        // Nothing has been scratched, so closing pays nothing and uses no play, and the next card
        // can be opened.
        page().closeBtn->Click();
        Frame();
    }
}

TEST_F(GGKTest, TheCornerGlowLiesUnderThePrizeCellExactlyOnCellsZeroTwoSixAndEight) {
    Open(0);
    for (int cell = 0; cell < ScratchCard::kCells; ++cell) {
        // Icon 0 stands in one cell and icon 6 in all the others, so the glow has only one cell to
        // go to. The same open card is filled again on each round, so the glow also has to leave
        // its former place.
        std::vector<int> icons(ScratchCard::kCells, 6);
        icons[static_cast<size_t>(cell)] = 0;
        card().SetRewards(icons, 48, 0);
        const bool corner = cell == 0 || cell == 2 || cell == 6 || cell == 8;
        ASSERT_TRUE(card().rewardBGEffect);
        EXPECT_EQ(card().rewardBGEffect->GetComponent<engine::Image>()->sprite, corner ? "ggk_glow_corner" : "ggk_glow")
            << cell;
        EXPECT_EQ(card().rewardBGEffect->transform().parent(), card().itemImages[static_cast<size_t>(cell)]->transform().parent())
            << "under the cell's background";
    }
}

TEST_F(GGKTest, APageNarrowerThan1000ShrinksTheListByWidthOver1000AndTheScratchViewByWidthOver1080) {
    struct Case {
        int screenWidth, screenHeight;
    };
    // 900 x 2000 lays the canvas out 966 units wide and 2147 high; 1080 x 1920 is the reference.
    for (const Case c : {Case{900, 2000}, Case{1080, 1920}}) {
        engine::Screen::Set(c.screenWidth, c.screenHeight);
        Frame();
        // The canvas needs a frame to take the new screen size before the page measures itself;
        // AdaptView() is then called by hand.
        page().AdaptView();
        const engine::Vector2 area = page().GetComponent<engine::RectTransform>()->size();
        SCOPED_TRACE(std::to_string(area.x) + " x " + std::to_string(area.y));
        // For an area of 966 x 2147 the list scale is 0.966 and the scratch scale 966 / 1080,
        // about 0.894. For 1080 x 1920 the list keeps scale 1, and the height decides the scratch
        // scale: 1920 / 1980, about 0.97.
        const float a = area.x < 1000 ? area.x / 1000 : 1;
        const float scratch = area.x < 1000 ? area.x / 1080 : std::min(1.0f, area.y / 1980);
        // This makes sure that the two screens really take the two different branches of the
        // formulas above.
        EXPECT_EQ(area.x < 1000, c.screenWidth == 900);
        EXPECT_FLOAT_EQ(page().cardScrollRect->transform().localScale().x, a);
        EXPECT_FLOAT_EQ(page().cardScrollRect->GetComponent<engine::RectTransform>()->sizeDelta.x, 1000);
        // Dividing by the scale makes up for the shrinking: once scaled, the list again fills the
        // page's height less 390.
        EXPECT_FLOAT_EQ(page().cardScrollRect->GetComponent<engine::RectTransform>()->sizeDelta.y, (area.y - 390) / a);
        EXPECT_FLOAT_EQ(page().actionViewPart->transform().localScale().x, scratch);
    }
}

TEST_F(GGKTest, AQuickDragOf150PixelsIsElevenPointsEachScratchedWithAFullPatchAndRasps) {
    Open(0);
    std::vector<Vector2> stroke;
    auto* listener = mask().GetComponent<UITouchListener>();
    // Each stroke replaces the last one kept, so the points have to be checked before the long
    // stroke further down overwrites them.
    listener->OnTouchList.AddListener([&stroke](const std::vector<Vector2>& points) { stroke = points; });
    const Vector2 from = CoverPoint(200, 300);
    engine::Input::PointerPressed(from);
    Frame();
    Frame();  // resting: the drag has a point to draw from
    const int before = mask().scratchedPixels;
    EXPECT_EQ(before, kPatch) << "the landing point";
    // The jump happens within one frame, so the points between the two ends come from the
    // listener's interpolation and not from pointer samples.
    engine::Input::PointerMoved({from.x + 150, from.y});
    Frame();
    ASSERT_EQ(stroke.size(), 11u) << "150 / (90 / 6) = 10 segments";
    for (const Vector2 p : stroke) {
        EXPECT_EQ(mask().maskTexture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)).a, 0);
        EXPECT_EQ(mask().maskTexture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y) + 90).a, 0) << "a full patch";
    }
    EXPECT_GT(mask().scratchedPixels, before);
    // A long stroke rasps every 0.15 s, not on every frame.
    for (int f = 0; f < 30; ++f) {
        // x runs from 150 right of the start to 120 left of it and then jumps back, while y sinks
        // by 4 a frame, 116 in all. The pointer thus keeps meeting uncleared pixels.
        engine::Input::PointerMoved({from.x + 150 - static_cast<float>(f % 10) * 30, from.y - static_cast<float>(f) * 4});
        Frame();
    }
    engine::Input::PointerReleased({from.x, from.y});
    Frame();
    const std::vector<std::string> sounds = Sounds();
    const auto rasps = std::count(sounds.begin(), sounds.end(), "SFX/ld_scratch");
    // 30 frames last 0.5 s, and 0.5 / 0.15 is a little over 3. The upper bound leaves room for the
    // landing and the quick drag, and is far below one sound per frame.
    EXPECT_GE(rasps, 3);
    EXPECT_LE(rasps, 5) << "about half a second of scratching";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SFX/ld_card_pop"), 1) << "the card's opening";
}

TEST_F(GGKTest, ALandingAndLiftTapClearsOnePatchAndTheTapThatOpenedTheCardNone) {
    // The card opens with a tap on the list, as a finger's.
    const Vector2 tap = ScreenOf(*Listed().front());
    // Press and release fall in the same frame, so the button has to act on a pointer that is
    // already up when the frame runs.
    engine::Input::PointerPressed(tap);
    engine::Input::PointerReleased(tap);
    Frame();
    ASSERT_TRUE(page().IsSpin());
    // One more frame with the card open would reveal a mask that picked up the opening tap late.
    Frame();
    EXPECT_EQ(mask().scratchedPixels, 0) << "the tap that opened the card scratches nothing";
    // Near the lower-left corner of the cover: mask row 0 is its bottom row.
    const Vector2 lowerLeft = CoverPoint(100, 100);
    engine::Input::PointerPressed(lowerLeft);
    engine::Input::PointerReleased(lowerLeft);
    Frame();
    Frame();
    // At (100, 100) the patch of radius 90 keeps clear of both edges, so its full count is
    // expected. The mirrored pixels checked below must stay covered, which rules out a flipped row
    // or column.
    EXPECT_EQ(mask().scratchedPixels, kPatch);
    EXPECT_EQ(mask().maskTexture->GetPixel(100, 100).a, 0);
    EXPECT_EQ(mask().maskTexture->GetPixel(100, mask().height - 1 - 100).a, 255);
    EXPECT_EQ(mask().maskTexture->GetPixel(mask().width - 1 - 100, 100).a, 255);
}

TEST_F(GGKTest, PointersOffTheCoverOrNowhereAndBrokenDecksDoNothingHarmful) {
    Open(0);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // 400 pixels left of the cover is far enough that even after the move of 150 below, a patch of
    // radius 90 does not reach it.
    const Vector2 outside = CoverPoint(-400, 315), far = CoverPoint(1e30f, -1e30f);
    for (const Vector2 p : {outside, far, Vector2{nan, 100}, Vector2{inf, -inf}, Vector2{1e30f, 1e30f}}) {
        engine::Input::PointerPressed(p);
        Frame();
        engine::Input::PointerMoved({p.x + 150, p.y});
        Frame();
        // The pointer comes back to a finite spot while still held, so a stroke that starts at NaN
        // or infinity and ends at a normal point is tried as well.
        engine::Input::PointerMoved(outside);
        Frame();
        engine::Input::PointerReleased(p);
        Frame();
    }
    EXPECT_EQ(mask().scratchedPixels, 0) << "nothing lies on the cover";
    EXPECT_FALSE(card().IsDoing());
    page().closeBtn->Click();
    Frame();
    EXPECT_FALSE(page().IsSpin());

    // A deck shorter than the theme list, with a negative prize.
    SetDeck({-1, 48, 55}, {-1, -1, -1});
    // The card with the negative prize is still listed; it is refused only when it is tapped.
    ASSERT_EQ(Listed().size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Listed(k)->cardImage->sprite, "Card" + std::to_string(ctrl().ggkThemeList[static_cast<size_t>(k)] + 1));
    EXPECT_EQ(Listed(2)->digitObj->Sprites(), (std::vector<std::string>{"2", "0", "0"})) << "its real prize";
    const size_t soundsBefore = Sounds().size();
    Open(0);
    EXPECT_FALSE(page().IsSpin()) << "a negative prize opens nothing";
    EXPECT_EQ(Sounds().size(), soundsBefore);
    EXPECT_EQ(ctrl().GetGGKTodayUseCount(), 0);
    page().OnClickCard(7);  // beyond the deck
    page().OnClickCard(-3);
    EXPECT_FALSE(page().IsSpin());
    // The page must still work after all the refused taps, and a count of 1 shows that none of
    // them used up a play.
    Play(2);
    EXPECT_EQ(ctrl().GetGGKTodayUseCount(), 1);
    EXPECT_TRUE(ctrl().IsUsedGGKCard(2));
}

}  // namespace
