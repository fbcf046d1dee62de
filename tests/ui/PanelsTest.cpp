// The board's panels over the HUD: the money strip and its fly effects, the
// redeem and fruit panels, the settings with the sound switch, the rating
// prompt, and the message and network-error panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdCtrl.h"
#include "board/BoardEvents.h"
#include "board/TouchClickArea.h"
#include "common/GameFlags.h"
#include "common/PropCtrl.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "services/WindfallSDK.h"
#include "tests/ui/HudFixture.h"
#include "ui/FruitPanel.h"
#include "ui/GameObjContainer.h"
#include "ui/MessageBox.h"
#include "ui/MoneyPanel.h"
#include "ui/NetErrorPanel.h"
#include "ui/RatingPanel.h"
#include "ui/RedeemPanel.h"
#include "ui/SettingPanel.h"
#include "ui/StarChanging.h"
#include "ui/ToggleButton.h"

namespace {

using engine::GameObject;

// Adds to the HUD fixture what the panel tests share: cached balances and a scripted readiness
// answer for the reward service, typed access to panels, a count of Java calls, and screen
// positions for pointer input.
class PanelsTest : public testsupport::HudFixture {
protected:
    // The cash-reward service's cached balances, as its bridge stores them.
    void CacheBalances(const std::string& cash, int coins) {
        env.settings().SetString(WindfallSDK::KeyLocalWindfallCash, cash);
        env.settings().SetInt(WindfallSDK::KeyLocalWindfallCoin, coins);
    }
    // Only changes the answer to the readiness question. Nothing is announced to the HUD, so a
    // test that wants the texts refreshed must also call the service's listener.
    void ServiceReady(bool ready) { env.javaBridge().Answer("isSDKReady", platform::JavaValue(ready)); }

    // Dereferences the singleton unchecked, so call it only after Build.
    MoneyPanel& money() { return *MoneyPanel::s_Instance; }
    template <class T>
    T& Panel(const engine::Ref<GameObject>& go) {
        // The component is dereferenced without a check: T must really sit on the object itself,
        // not on a child.
        return *go->GetComponent<T>();
    }
    size_t JavaCalls(const std::string& method) { return env.javaBridge().CallsOf(method).size(); }

    // The centre of a widget in screen pixels.
    static engine::Vector2 Centre(GameObject& go) {
        auto* rt = go.GetComponent<engine::RectTransform>();
        engine::Vector3 c[4];
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre whatever the
        // widget's pivot. The result is then converted from canvas to screen units, which the
        // pointer input expects.
        rt->GetWorldCorners(c);
        return rt->canvas()->CanvasToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }

    // The user type is static, so it would leak into the next test. Resetting it here works even
    // when a failed ASSERT leaves the test body early.
    void TearDown() override { GameFlags::IsMoneyUser = false; }
};

// A plain TEST, since both formatters are static and need no HUD.
TEST(MoneyTextTest, CashAndCoinTexts) {
    struct Case {
        float gold;
        const char* text;
    };
    // 10000 itself is still written out; only larger amounts are divided by 1000 and given a k, so
    // 12345 becomes 12.345 and then "12.35k". Below that, whole amounts have no decimals and
    // others have two.
    const Case cases[] = {{10000, "10000"}, {10001, "10.00k"}, {0.1f, "0.10"}, {7, "7"},
                          {12345, "12.35k"}, {3.5f, "3.50"},  {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(MoneyPanel::GetMoneyStr(c.gold), c.text) << c.gold;
    EXPECT_EQ(MoneyPanel::FormatN0(1234567), "1,234,567");
    EXPECT_EQ(MoneyPanel::FormatN0(999), "999");
    EXPECT_EQ(MoneyPanel::FormatN0(1000), "1,000");
    EXPECT_EQ(MoneyPanel::FormatN0(0), "0");
}

TEST_F(PanelsTest, TheMoneyStripShowsTheServicesBalancesToMoneyUsersOnly) {
    // Stored before Build, so the strip's first texts can come from the cache while the service is
    // not yet ready.
    CacheBalances("3.5", 1234567);
    GameFlags::IsMoneyUser = true;
    Build();
    EXPECT_EQ(money().cashText->text, "$3.50");
    EXPECT_EQ(money().coinText->text, "1,234,567");
    EXPECT_TRUE(money().cashBtn->gameObject().activeSelf());
    EXPECT_TRUE(money().coinBtn->gameObject().activeSelf());

    // The service's standing listener refreshes the texts when it is ready.
    ASSERT_TRUE(WindfallSDK::Instance()->OnUpdateUserStaticAction);
    // New balances are cached first, so the old texts are visibly stale. A refresh then needs two
    // things together, a ready service and a successful reply; the calls below try each one
    // missing before giving both.
    CacheBalances("20", 7);
    WindfallSDK::Instance()->OnUpdateUserStaticAction(true);
    EXPECT_EQ(money().coinText->text, "1,234,567") << "the service is not ready: texts stay";
    ServiceReady(true);
    WindfallSDK::Instance()->OnUpdateUserStaticAction(false);
    EXPECT_EQ(money().coinText->text, "1,234,567") << "a failed reply changes nothing";
    WindfallSDK::Instance()->OnUpdateUserStaticAction(true);
    EXPECT_EQ(money().cashText->text, "$20");
    EXPECT_EQ(money().coinText->text, "7");

    // The displays open the service's page, which asks for fresh balances when it closes.
    env.ClearLogs();
    ASSERT_TRUE(money().cashBtn->Click());
    EXPECT_EQ(JavaCalls("openDetail"), 1u);
    EXPECT_EQ(JavaCalls("UpdateUserInfo"), 1u);

    // A common user sees neither display; the bootstrap's change reaches the strip by its event.
    GameFlags::IsMoneyUser = false;
    // The flag alone does not touch a strip already built. The event makes it look again, without
    // a rebuild.
    GameFlags::UserTypeChanged.Invoke();
    EXPECT_FALSE(money().cashBtn->gameObject().activeSelf());
    EXPECT_FALSE(money().coinBtn->gameObject().activeSelf());
}

TEST_F(PanelsTest, TwentyFlyEffectsFlyAtOnceAndATwentyFirstIsDropped) {
    GameFlags::IsMoneyUser = true;
    Build();
    const size_t sounds = Effects().size();
    // No time passes between the calls, so no effect can land and free its place. The 21st
    // therefore meets the limit of 20 and gets neither an object nor a sound.
    for (int i = 0; i < 21; ++i) BoardEvents::RewardPieceCollected.Invoke(2, 1);
    EXPECT_EQ(MoneyPanel::effectObjCount, 20);
    EXPECT_EQ(money().pool(2).size(), 20u);
    EXPECT_EQ(Effects().size() - sounds, 20u) << "an \"add\" per effect";
    EXPECT_EQ(Effects().back(), "SFX/add");

    // Long enough for the whole burst to land, which must bring the count of flying effects back
    // to 0.
    Run(4);
    EXPECT_EQ(MoneyPanel::effectObjCount, 0) << "every effect landed";
    const engine::Vector3 target = money().coinBtnPos->transform().position();
    for (const auto& effect : money().pool(2)) {
        // Landed effects are switched off at the target and kept in the pool, not destroyed. That
        // is what lets the next burst reuse them.
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_EQ(effect->transform().position(), target);
    }
    // The next burst reuses the pool; cash (type 1) has its own.
    for (int i = 0; i < 5; ++i) BoardEvents::RewardPieceCollected.Invoke(2, 1);
    BoardEvents::RewardPieceCollected.Invoke(1, 0.25f);
    // Five new effects leave the coin pool at 20 because they take idle objects. The flying count
    // spans both pools: 5 coins + 1 cash = 6.
    EXPECT_EQ(money().pool(2).size(), 20u);
    EXPECT_EQ(money().pool(1).size(), 1u);
    EXPECT_EQ(MoneyPanel::effectObjCount, 6);
}

TEST_F(PanelsTest, TheRedeemPanelShowsTheGoalsAndItsButtonsReportFirst) {
    CacheBalances("3.5", 1234);
    GameFlags::IsMoneyUser = true;
    Build();
    // Locks the seven different fruits 3, 6 and so on up to 21, which gives the 7 of 24 expected
    // below.
    for (int fruit = 1; fruit <= 7; ++fruit) coins().LockFruit(fruit * 3);
    ASSERT_TRUE(menu->redeemBtn->Click());  // plan A: the redeem panel
    ASSERT_TRUE(menu->redeemPanel->activeSelf());
    Run(1.0 / 60);
    auto& redeem = Panel<RedeemPanel>(menu->redeemPanel);
    EXPECT_EQ(redeem.coinProgressText->text, "1,234/9,000,000");
    // The redeem panel shows the cash text as it was cached, "3.5", while the money strip formats
    // the same balance as "$3.50".
    EXPECT_EQ(redeem.cashProgressText->text, "3.5/20.00");
    EXPECT_EQ(redeem.fruitProgressText->text, "7/24");
    EXPECT_NEAR(redeem.progressBars[2]->fillAmount, 7.0f / 24, 1e-6);

    // Each button sends its event before asking whether the service is ready.
    env.ClearLogs();
    // Clicked while the service is not ready. The three events must still go out, in button order,
    // but no page may open.
    for (const auto& button : {redeem.coinBtn, redeem.cashBtn, redeem.luckyBtn}) ASSERT_TRUE(button->Click());
    EXPECT_EQ(Events103("push_cashout_click"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(JavaCalls("openGiftCard") + JavaCalls("openCashOut"), 0u) << "the service is not ready";
    ServiceReady(true);
    ASSERT_TRUE(redeem.coinBtn->Click());
    ASSERT_TRUE(redeem.cashBtn->Click());
    EXPECT_EQ(JavaCalls("openGiftCard"), 1u);
    EXPECT_EQ(JavaCalls("openCashOut"), 1u);
    // The two opened pages account for both calls; the earlier clicks, made before the service was
    // ready, must not have asked for balances.
    EXPECT_EQ(JavaCalls("UpdateUserInfo"), 2u) << "each page refreshes the balances when it closes";

    ASSERT_TRUE(redeem.fruitBtn->Click());
    EXPECT_EQ(Events103("push_cashout_click").back(), "4");
    EXPECT_TRUE(menu->fruitPanel->activeSelf());
    ASSERT_TRUE(redeem.closeBtn->Click());
    EXPECT_FALSE(menu->redeemPanel->activeSelf());
    EXPECT_EQ(Effects().back(), "SFX/shutdown");
}

TEST_F(PanelsTest, TheFruitPanelLightsCollectedFruitsInAGridBuiltOnce) {
    Build();
    // Fruit numbers start at 1 and cells at 0, so 14 − 9 = fruit 5 lights cell 4 in the loop
    // below.
    coins().LockFruit(14 - 9);  // what collecting the fruit piece of coin ID 14 does
    menu->OpenFruitPanel();
    // Opened twice on purpose: a grid built on each opening would hold 48 children instead of 24.
    menu->OpenFruitPanel();
    auto& fruits = Panel<FruitPanel>(menu->fruitPanel);
    ASSERT_EQ(fruits.cells().size(), 24u);
    EXPECT_EQ(fruits.cloneParent->transform().childCount(), 24u) << "opening twice builds one grid";
    for (size_t i = 0; i < 24; ++i) {
        auto* cell = fruits.cells()[i]->GetComponent<GameObjContainer>();
        // A cell's object 0 carries the fruit picture and object 1 the collected mark. Both must
        // agree, so colour and mark are tested against the same index.
        auto* image = cell->GetGameObj(0)->GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite, "fruit_" + std::to_string(i + 1));
        EXPECT_EQ(image->color, i == 4 ? FruitPanel::kCollected : FruitPanel::kNotCollected) << i;
        EXPECT_EQ(cell->GetGameObj(1)->activeSelf(), i == 4) << "the collected mark, cell " << i;
    }

    struct Case {
        int plan;
        bool bottom;
        engine::Vector2 offset;
    };
    // Plan 2 hides the bottom part and lets the scroll area reach down to 50. Plan 1 shows it and
    // lifts the area's lower edge to 385 to make room. Running 2 before 1 also checks that the
    // bottom part comes back.
    for (const Case& c : {Case{2, false, {0, 50}}, Case{1, true, {0, 385}}}) {
        env.settings().SetInt(GameFlags::KeyABplan, c.plan);
        fruits.UpdateUI();
        EXPECT_EQ(fruits.bottomObj->activeSelf(), c.bottom) << "plan " << c.plan;
        EXPECT_EQ(fruits.scrollRect->GetComponent<engine::RectTransform>()->offsetMin(), c.offset) << "plan " << c.plan;
    }

    // The HUD's CASH button opens the fruit panel directly in plan B.
    GameFlags::IsMoneyUser = true;
    menu->CheckBtns();
    // Closed first, since the panel is still open from above and the click could otherwise prove
    // nothing.
    fruits.OnClosePanel();
    env.settings().SetInt(GameFlags::KeyABplan, 2);
    ASSERT_TRUE(menu->redeemBtn->Click());
    EXPECT_TRUE(menu->fruitPanel->activeSelf());
    EXPECT_FALSE(menu->redeemPanel->activeSelf());
    EXPECT_TRUE(menu->IsShowedPanel()) << "the fruit panel blocks taps";
}

TEST_F(PanelsTest, SoundOffSilencesBothChannelsAcrossARestart) {
    Build();
    ASSERT_TRUE(menu->settingBtn->Click());
    Run(1.0 / 60);
    auto& settings = Panel<SettingPanel>(menu->settingPanel);
    EXPECT_TRUE(settings.soundToggle->IsSelected());
    // One click must do three things: store 0, mute the audio source that already exists, and swap
    // the selected and unselected pictures.
    ASSERT_TRUE(settings.soundToggle->clickBtn->Click());
    EXPECT_EQ(env.settings().GetInt("Sound_State", 1), 0);
    EXPECT_TRUE(AudioManager::instance->otherSoundAudioSources->mute) << "the switch mutes the sources at once";
    EXPECT_FALSE(settings.soundToggle->selObj->activeSelf());
    EXPECT_TRUE(settings.soundToggle->unSelObj->activeSelf());
    ASSERT_TRUE(settings.musicToggle->clickBtn->Click());
    EXPECT_EQ(env.settings().GetInt("Music_State", 1), 0);

    // The switches are only useful if they outlast the process, so the game is restarted and built
    // anew from the stored settings.
    env.Restart();
    SetUp();
    Build();
    // Counted after Build, so that only the two sounds requested next are judged.
    const size_t played = Effects().size();
    AudioManager::PlaySoundStatic("click");
    AudioManager::PlayOtherSoundStatic("reward_3");
    EXPECT_EQ(Effects().size(), played);
    EXPECT_TRUE(OtherSounds().empty());
    ASSERT_TRUE(menu->settingBtn->Click());
    Run(1.0 / 60);
    // The panel is fetched again because the settings reference above belongs to the HUD from
    // before the restart.
    EXPECT_FALSE(Panel<SettingPanel>(menu->settingPanel).soundToggle->IsSelected()) << "the switch shows it";
    EXPECT_FALSE(Panel<SettingPanel>(menu->settingPanel).musicToggle->IsSelected());
}

TEST_F(PanelsTest, TheSettingsLinksAndMailComeFromTheBuildSettingsAndEmptyOnesOpenNothing) {
    Build();
    ASSERT_TRUE(menu->settingBtn->Click());
    Run(1.0 / 60);
    auto& settings = Panel<SettingPanel>(menu->settingPanel);
    env.ClearLogs();
    // First round, with no address or link configured: three clicks give three warnings, and
    // neither a page nor a mail is opened.
    for (const auto& button : {settings.contactBtn, settings.privacyBtn, settings.termsBtn}) ASSERT_TRUE(button->Click());
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    EXPECT_EQ(JavaCalls("sendEmailWithCustomCommonInfo"), 0u);
    EXPECT_EQ(env.logs().Texts(engine::LogLevel::Warning).size(), 3u) << "one line each";

    // Set while the panel is already open, so the buttons must read the build settings at each
    // click and not keep values from when the panel was shown.
    env.buildSettings().Set("contactEmail", "help@example.com");
    env.buildSettings().Set("policyLink", "https://example.com/privacy");
    env.buildSettings().Set("termsUseLink", "https://example.com/terms");
    for (const auto& button : {settings.contactBtn, settings.privacyBtn, settings.termsBtn}) ASSERT_TRUE(button->Click());
    // Only two pages for three clicks, because the contact button goes through the Java bridge
    // instead of opening a URL.
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
    const auto mail = env.javaBridge().CallsOf("sendEmailWithCustomCommonInfo");
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].args, (std::vector<platform::JavaValue>{"help@example.com", "Tilt Tower", "",
                                                               "My problem / suggestion is: ",
                                                               "Please don't delete the important info below!--"}));
    ASSERT_TRUE(settings.closeBtn->Click());
    EXPECT_FALSE(menu->settingPanel->activeSelf());
}

TEST_F(PanelsTest, StarsFollowThePointerAndFiveStarsOpenTheStorePageOnce) {
    env.buildSettings().Set("storeLink", "https://example.com/store");
    Build();
    BoardEvents::RatingPromptDue.Invoke();
    ASSERT_TRUE(menu->ratingPanel->activeSelf());
    Run(1.0 / 60);
    auto& rating = Panel<RatingPanel>(menu->ratingPanel);
    StarChanging& stars = *rating.starChanging;
    EXPECT_FALSE(rating.OKBtn->IsInteractable()) << "no grade chosen yet";

    // The lit star is inactive until a grade is chosen, so the pointer aims at its parent, which
    // marks the place on screen.
    GameObject& third = stars.Stars[2]->transform().parent()->gameObject();  // the lit star's slot
    engine::Input::BeginFrame();
    engine::Input::PointerPressed(Centre(third));
    Run(1.0 / 60);
    EXPECT_EQ(stars.Grade, 3);
    GameObject& fifth = stars.Stars[4]->transform().parent()->gameObject();
    engine::Input::BeginFrame();
    // Moved without a release in between: the grade has to go from 3 to 5 during the same press.
    engine::Input::PointerMoved(Centre(fifth));
    Run(1.0 / 60);
    engine::Input::PointerReleased(Centre(fifth));
    EXPECT_EQ(stars.Grade, 5) << "the stars follow the pointer";
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(stars.Stars[i]->activeSelf());
    EXPECT_TRUE(rating.OKBtn->IsInteractable());

    int confirmed = 0;
    rating.OnRatingOKBtnClick = [&](int grade) { confirmed = grade; };
    const int saves = env.saveCount();
    ASSERT_TRUE(rating.OKBtn->Click());
    EXPECT_EQ(confirmed, 5);
    EXPECT_EQ(env.settings().GetInt("comentgrade", 0), 5);
    EXPECT_GT(env.saveCount(), saves) << "saved at once";
    EXPECT_EQ(engine::Application::openedURLs(), (std::vector<std::string>{"https://example.com/store"}));
    EXPECT_FALSE(menu->ratingPanel->activeSelf());
    EXPECT_FALSE(RatingPanel::IsShouldShowPanel(0));
    // Clears the show counter, so the refusal that follows can only come from the stored five
    // stars and not from the daily limit.
    PropCtrl::s_RatingShowCount = 0;
    EXPECT_FALSE(RatingPanel::IsShouldShowPanel(0)) << "never again after five stars";

    // Shown again it starts with no grade; 3 stars open nothing.
    menu->ShowRatingPanel();
    // The reopened panel must forget the five stars of the last visit, or the OK button would
    // accept a grade the player had not chosen this time.
    for (const auto& star : stars.Stars) EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(rating.OKBtn->IsInteractable());
    stars.ChangeStar(3);
    ASSERT_TRUE(rating.OKBtn->Click());
    // The total is still the one page opened by the five-star rating; three stars added none.
    EXPECT_EQ(engine::Application::openedURLs().size(), 1u);
    // The prompt is allowed again because grade 3 has replaced the stored 5. Raising the counter
    // to 1 then refuses it for the other reason, the daily limit.
    EXPECT_TRUE(RatingPanel::IsShouldShowPanel(0));
    PropCtrl::s_RatingShowCount = 1;
    EXPECT_FALSE(RatingPanel::IsShouldShowPanel(0)) << "not twice a day";

    // A grade outside 1..5 is an error that is still kept.
    env.ClearLogs();
    // Calls the method directly with a grade that the five stars cannot produce. It logs one error
    // yet keeps the 7, so callers cannot rely on ChangeStar to limit the range.
    stars.ChangeStar(7);
    EXPECT_EQ(stars.Grade, 7);
    EXPECT_EQ(env.logs().Texts(engine::LogLevel::Error), (std::vector<std::string>{"Grade Error:7"}));
}

TEST_F(PanelsTest, ClosingTheRatingPromptStoresNothing) {
    Build();
    menu->ShowRatingPanel();
    Run(1.0 / 60);
    auto& rating = Panel<RatingPanel>(menu->ratingPanel);
    // A grade is chosen before closing, so the missing key below shows that closing discards a
    // real choice and not merely an empty one.
    rating.starChanging->ChangeStar(4);
    bool closed = false;
    rating.OnRatingCloseBtnClick = [&] { closed = true; };
    ASSERT_TRUE(rating.CloseBtn->Click());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(env.settings().HasKey("comentgrade"));
    EXPECT_FALSE(menu->ratingPanel->activeSelf());
}

TEST_F(PanelsTest, MessagesAndNetworkErrorsShowTheirPanels) {
    GameFlags::IsMoneyUser = true;
    Build();
    // The box itself exists from the start and only its mainObj is switched on and off, which lets
    // the static instance be found while nothing is shown.
    MessageBox& box = *MessageBox::sInstance;
    EXPECT_FALSE(box.mainObj->activeSelf()) << "present, hidden";

    // The empty-balance routing's message.
    BoardEvents::MessageWanted.Invoke(TouchClickArea::kNoVideoMessage);
    EXPECT_TRUE(box.mainObj->activeSelf());
    EXPECT_EQ(box.contentText->text, "No video available.Come back tomorrow.");
    ASSERT_TRUE(box.closeBtn->Click());
    EXPECT_FALSE(box.mainObj->activeSelf());
    EXPECT_EQ(Effects().back(), "SFX/shutdown");

    // The day's cash used up: a slot chance warns once per process.
    PropCtrl::s_ActiveRewardPool.clear();
    menu->AddLhjCount();
    EXPECT_TRUE(box.mainObj->activeSelf());
    EXPECT_EQ(box.contentText->text, MainMenu::kNoCashMessage);
    // Closed before the second trigger, so a box still hidden afterwards proves that AddLhjCount
    // and StartLHJGame share one single warning.
    box.OnClose();
    menu->StartLHJGame();
    EXPECT_FALSE(box.mainObj->activeSelf()) << "shown once";

    // No ad ready: the ad rules ask for the network-error panel.
    NetErrorPanel& error = *NetErrorPanel::sInstance;
    EXPECT_FALSE(error.mainObj->activeSelf());
    AdCtrl::NetErrorPanelWanted.Invoke();
    EXPECT_TRUE(error.mainObj->activeSelf());
    ASSERT_TRUE(error.closeBtn->Click());
    EXPECT_FALSE(error.mainObj->activeSelf());

    // A scene without them skips the call with a warning.
    engine::Destroy(&box.gameObject());
    engine::Destroy(&error.gameObject());
    // Runs a frame so that the destruction takes effect before the static calls. The references
    // box and error must not be used from here on.
    Run(1.0 / 60);
    env.ClearLogs();
    MessageBox::ShowMessage("hello");
    NetErrorPanel::ShowPanel();
    // One warning from each call, and neither may fail for want of its panel.
    EXPECT_EQ(env.logs().Texts(engine::LogLevel::Warning).size(), 2u);
}

}  // namespace
