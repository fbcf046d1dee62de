/*
 * Plays the lucky-draw scene through its menu, wheel, slot and reward panel, and compares what the
 * player sees with the counters, the settings and the calls made to the bridge. A prize is counted
 * as its panel opens, reported a frame later, and sent flying to its balance when the player
 * clicks OK. Much of this takes frames, so tests advance time with Run or RunUntil before they
 * look. Some leave for the Main scene to check what is handed over to the board.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardEvents.h"
#include "common/KeyDef.h"
#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydraw/DigitSpr.h"
#include "luckydraw/LDMoneyPanel.h"
#include "luckydraw/LuckyDrawShowPanel.h"
#include "scenes/LuckyDrawScene.h"
#include "tests/luckydraw/LuckyDrawSceneFixture.h"
#include "services/WindfallSDK.h"
#include "ui/MainMenu.h"
#include "ui/MoneyPanel.h"
#include "ui/NetErrorPanel.h"

using ldscene::LuckyDrawSceneTest;

namespace {

// Relative to the parent, so two results can be compared only if their parents share the same
// origin and scale.
float X(const engine::Ref<engine::GameObject>& go) { return go->transform().localPosition().x; }
float X(const engine::Ref<engine::Button>& b) { return b->transform().localPosition().x; }

TEST_F(LuckyDrawSceneTest, OpensOnTheScratchPageWithTheMarkerUnderTheRightButtonAndNoBarAnimation) {
    EXPECT_EQ(menu().selPartIndex, LuckyDrawCtrl::GameTypeGGK);
    EXPECT_TRUE(Active(menu().ggkGamePanel));
    EXPECT_FALSE(Active(menu().lhjGamePanel));
    EXPECT_FALSE(Active(menu().zzpGamePanel));
    EXPECT_FLOAT_EQ(X(menu().selPartObj), X(menu().ggkBtn));
    // The positions follow from panelWidth, a third of it to either side of the centre.
    EXPECT_FLOAT_EQ(X(menu().ggkBtn), menu().panelWidth / 3);
    EXPECT_FLOAT_EQ(X(menu().lhjBtn), -menu().panelWidth / 3);
    EXPECT_FALSE(menu().bottomSelAni->enabled()) << "the first page opens without the bar's animation";
}

TEST_F(LuckyDrawSceneTest, TheSelectedPageAndEveryPageWhileTheWheelTurnsRefuseToChange) {
    menu().OnSelZzp();
    Run(kFrame);
    ASSERT_EQ(menu().selPartIndex, LuckyDrawCtrl::GameTypeZZP);
    EXPECT_TRUE(menu().bottomSelAni->enabled()) << "a page chosen by the player animates the bar";
    // The length of the button animator's history serves as a counter: a click that is refused
    // adds no entry.
    const size_t plays = menu().zzpBtn->GetComponent<engine::Animator>()->history().size();
    menu().zzpBtn->Click();
    EXPECT_EQ(menu().zzpBtn->GetComponent<engine::Animator>()->history().size(), plays) << "already selected";

    wheel().Spin();  // spin 20 is free
    ASSERT_TRUE(wheel().IsSpin());
    // All three clicks come while the wheel turns. Accepting one would leave the page before the
    // prize is paid.
    for (auto* button : {menu().lhjBtn.get(), menu().ggkBtn.get(), menu().homeBtn.get()}) button->Click();
    Run(kFrame);
    EXPECT_EQ(menu().selPartIndex, LuckyDrawCtrl::GameTypeZZP);
    EXPECT_EQ(env.runtime().activeScene(), "LuckyDrawScene") << "no way home while the wheel turns";
    // The menu responds again once the wheel has stopped and its prize has been collected, so both
    // steps come before the second try at going home.
    RunUntil([&] { return RewardShown(); });
    rewardPanel().OnClickOk();
    menu().homeBtn->Click();
    Run(2 * kFrame);
    EXPECT_EQ(env.runtime().activeScene(), "Main");
}

TEST_F(LuckyDrawSceneTest, TheMoneyBarsCashText) {
    struct Case {
        float gold;
        const char* text;
    };
    // Around the thousand mark: 999 has two decimals, 1000 has one and no suffix, and 12500 is
    // divided by 1000 and written as 12.50k.
    for (const Case& c : {Case{12500, "12.50k"}, Case{1000, "1000.0"}, Case{999, "999.00"}, Case{0.5f, "0.50"}, Case{0, "0.00"}})
        EXPECT_EQ(LDMoneyPanel::GetMoneyStr(c.gold), c.text) << c.gold;
    EXPECT_EQ(LDMoneyPanel::sInstance->moneyText->text, "$0.00") << "a fresh player's cash";
}

TEST_F(LuckyDrawSceneTest, TheServicesListenerRefreshesThisMoneyBarAndTheBoardsPanelAfterReturning) {
    WindfallSDK* sdk = WindfallSDK::Instance();
    // Cash is stored as text and coins as an integer. Both are set behind the money bar's back, so
    // the new amounts appear just because the listener reads them again.
    env.settings().SetString(WindfallSDK::KeyLocalWindfallCash, "12.5");
    env.settings().SetInt(WindfallSDK::KeyLocalWindfallCoin, 1234567);
    ASSERT_TRUE(sdk->OnUpdateUserStaticAction);
    sdk->OnUpdateUserStaticAction(true);
    EXPECT_EQ(LDMoneyPanel::sInstance->moneyText->text, "$12.50");
    EXPECT_EQ(LDMoneyPanel::sInstance->coinText->text, "1,234,567");
    // The service has a single listener. Going home must pass it from this scene's bar to the
    // board's panel, or the update below would not reach the panel.
    menu().OnClickHome();
    Run(2 * kFrame);
    ASSERT_NE(MoneyPanel::s_Instance, nullptr);
    env.settings().SetString(WindfallSDK::KeyLocalWindfallCash, "3.25");
    sdk->OnUpdateUserStaticAction(true);
    EXPECT_EQ(MoneyPanel::s_Instance->cashText->text, "$3.25") << "the board's money panel took the listener back";
}

TEST_F(LuckyDrawSceneTest, DigitsOfDecimalsAndWholeNumbersFortyUnitsApart) {
    DigitSpr& digits = *rewardPanel().coinDigit;
    // Without centring the first sprite sits at x = 0, which makes the positions below plain
    // multiples of 40.
    digits.centred = false;
    digits.SetNumber(0.2f);
    EXPECT_EQ(digits.Sprites(), (std::vector<std::string>{"0", "digit_point", "2"}));
    digits.SetNumber(10000);
    EXPECT_EQ(digits.Sprites(), (std::vector<std::string>{"1", "0", "digit_mark", "0", "0", "0"}));
    digits.SetNumber(1234567);
    EXPECT_EQ(digits.Sprites(),
              (std::vector<std::string>{"1", "digit_mark", "2", "3", "4", "digit_mark", "5", "6", "7"}));
    // Separators take a full place like digits do: 1,234,567 has nine sprites, and the last stands
    // at 8 * 40 = 320.
    for (size_t i = 0; i < digits.digitList.size(); ++i)
        EXPECT_FLOAT_EQ(digits.digitList[i]->transform().localPosition().x, 40.0f * static_cast<float>(i));
}

// The fly effect's copy, while one is in the air.
engine::GameObject* FlyingEffect() {
    engine::GameObject* root = engine::GameObject::Find("FlyEffects");
    // An effect that has been told to go can still be listed as a child for a while. Skipping it
    // makes a landed effect count as gone at once.
    for (engine::Transform* child : root->transform().children())
        if (!child->gameObject().destroyRequested()) return &child->gameObject();
    return nullptr;
}

TEST_F(LuckyDrawSceneTest, APrizeIsCountedReportedShownInItsDigitsAndFliesToItsBalance) {
    struct Case {
        int rewardID;  // shipped table: 19 is 0.2 cash, 25 is 10000 service coins
        bool cash;
        std::vector<std::string> digits;
    };
    for (const Case& c : {Case{19, true, {"0", "digit_point", "2"}}, Case{25, false, {"1", "0", "digit_mark", "0", "0", "0"}}}) {
        // Both figures are noted first and compared as differences, because the counters and the
        // list of bridge calls keep growing from case to case.
        const int countBefore = LDDataCtrl::s_TodayRewardPoolCount[static_cast<size_t>(c.rewardID - 1)];
        const size_t reportsBefore = env.bridge().CallsOf("launchEvent").size();
        menu().ShowGetRewardPanel(c.rewardID);
        EXPECT_TRUE(RewardShown());
        EXPECT_EQ(Active(rewardPanel().moneyPart), c.cash);
        EXPECT_EQ(Active(rewardPanel().coinPart), !c.cash);
        EXPECT_EQ((c.cash ? rewardPanel().moneyDigit : rewardPanel().coinDigit)->Sprites(), c.digits);
        // Counted as soon as the panel opens, before the player clicks OK.
        EXPECT_EQ(LDDataCtrl::s_TodayRewardPoolCount[static_cast<size_t>(c.rewardID - 1)], countBefore + 1);
        EXPECT_EQ(env.bridge().CallsOf("launchEvent").size(), reportsBefore) << "reported once the count is committed";
        // The report follows one frame later, so that a prize is not reported before its count has
        // been stored.
        Run(kFrame);
        ASSERT_EQ(env.bridge().CallsOf("launchEvent").size(), reportsBefore + 1);
        EXPECT_EQ(env.bridge().CallsOf("launchEvent").back().args[0].AsInt(), c.rewardID);

        rewardPanel().OnClickOk();
        EXPECT_FALSE(RewardShown());
        engine::GameObject* effect = FlyingEffect();
        ASSERT_NE(effect, nullptr);
        const engine::Vector3 target = (c.cash ? LDMoneyPanel::sInstance->moneyBtn : LDMoneyPanel::sInstance->coinBtn)
                                           ->transform()
                                           .position();
        // Measured as the effect sets off; ten frames later it must have covered more than half of
        // the way.
        const float before = engine::Vector3::Distance(effect->transform().position(), target);
        Run(10 * kFrame);
        EXPECT_LT(engine::Vector3::Distance(effect->transform().position(), target), before * 0.5f);
        RunUntil([] { return FlyingEffect() == nullptr; });
        EXPECT_EQ(FlyingEffect(), nullptr) << "it lands and is gone";
    }
    Run(0.5);  // the service's replies and the user-info refresh
    // The balances hold both cases together: 0.2 cash from prize 19 and 10000 coins from prize 25.
    EXPECT_EQ(LDMoneyPanel::sInstance->moneyText->text, "$0.20");
    EXPECT_EQ(LDMoneyPanel::sInstance->coinText->text, "10,000");
}

// A play spent by a run that ended before it paid is replayed on the next
// visit without a second play, and its prize is counted and reported once.
TEST_F(LuckyDrawSceneTest, APlayCutOffByTheEndOfTheRunIsReplayedWithoutASecondPlay) {
    struct Case {
        const char* game;
        int prize;
        const char* prizeKey;
        const char* countKey;
    };
    for (const Case& c : {Case{"wheel", 37, KeyDef::ZZP_LAST_REWARD_ID, KeyDef::ZZP_GAME_COUNT},
                          Case{"slot", 27, KeyDef::LHJ_LAST_REWARD_ID, KeyDef::LHJ_GAME_COUNT}}) {
        SCOPED_TRACE(c.game);
        const bool wheelGame = std::string(c.game) == "wheel";
        auto open = [&] {
            wheelGame ? menu().OnSelZzp() : menu().OnSelLhj();
            Run(kFrame);
        };
        // The prize is set as pending instead of drawn, so the test knows which one the spin will
        // pay.
        env.settings().SetInt(c.prizeKey, c.prize);
        open();
        // The key may not exist before the first play, in which case a full day of 20 plays is
        // assumed.
        const int plays = env.settings().GetInt(c.countKey, 20);
        wheelGame ? wheel().Spin() : slot().Spin();
        // Long enough for the play to be taken off, too short for the spin to end and pay. The
        // assertion below guards that window; if the spin became quicker, the test would no longer
        // cut it off midway.
        Run(1.0);  // the play is spent, its prize not yet paid
        ASSERT_FALSE(RewardShown());
        // Read before the relaunch, to show that the spin that was cut off had not counted its
        // prize and that the replay counts it once.
        const int counted = LDDataCtrl::s_LifeRewardPoolCount[static_cast<size_t>(c.prize - 1)];

        Relaunch();
        // Noted after the relaunch, so that the difference below covers the replay alone.
        const size_t reports = env.bridge().CallsOf("launchEvent").size();
        open();
        RunUntil([&] { return RewardShown(); });
        EXPECT_TRUE(RewardShown()) << "the spent play plays again";
        // The replay must not take a play of its own: with 20 plays before the spin, 19 are left
        // both before and after it.
        EXPECT_EQ(env.settings().GetInt(c.countKey, 20), plays - 1) << "without a second play";
        Run(kFrame);
        EXPECT_EQ(LDDataCtrl::s_LifeRewardPoolCount[static_cast<size_t>(c.prize - 1)], counted + 1);
        const auto launches = env.bridge().CallsOf("launchEvent");
        ASSERT_EQ(launches.size(), reports + 1);
        EXPECT_EQ(launches.back().args[0].AsInt(), c.prize);
        rewardPanel().OnClickOk();
        open();
        Run(0.5);
        EXPECT_FALSE(RewardShown()) << "paid once: nothing plays again";
        // Goes back to the page on which the scene opens, so that the next game starts from the
        // same place.
        menu().OnSelGgk();
        Run(kFrame);
    }
}

TEST_F(LuckyDrawSceneTest, AServiceThatGrantsNothingShowsTheNetworkErrorAndKeepsThePrizeCounted) {
    env.sandbox().settings().online = false;
    menu().ShowGetRewardPanel(25);
    Run(0.2);
    ASSERT_NE(NetErrorPanel::sInstance, nullptr);
    EXPECT_TRUE(Active(NetErrorPanel::sInstance->mainObj));
    // Index 24 is reward 25. It was counted when the panel opened, and the failed grant does not
    // take that back, although the coin balance stays at 0.
    EXPECT_EQ(LDDataCtrl::s_TodayRewardPoolCount[24], 1);
    EXPECT_EQ(env.sandbox().cashService().coin(), 0);
    EXPECT_TRUE(rewardPanel().okBtn->Click()) << "the panel stays collectable";
}

TEST_F(LuckyDrawSceneTest, TheRecommendationPanelIsOfferedThreeTimesPerLaunch) {
    menu().OnClickHome();
    Run(2 * kFrame);
    ASSERT_EQ(env.runtime().activeScene(), "Main");
    MainMenu* hud = engine::FindObjectOfType<MainMenu>();
    ASSERT_TRUE(hud && hud->ldRecommendPanel);
    engine::GameObject* panel = hud->ldRecommendPanel.get();
    // Each round asks, shows the panel and closes it. After three rounds the answer turns to no
    // for the rest of the launch.
    for (int shown = 0; shown < 3; ++shown) {
        EXPECT_TRUE(BoardEvents::Ask(BoardEvents::AskLDRecommend)) << shown;
        BoardEvents::LDRecommendPanelWanted.Invoke();
        EXPECT_TRUE(panel->activeSelf());
        panel->GetComponent<LuckyDrawShowPanel>()->closeBtn->Click();
        EXPECT_FALSE(panel->activeSelf());
    }
    EXPECT_FALSE(BoardEvents::Ask(BoardEvents::AskLDRecommend)) << "three times per launch";
    env.Restart();
    EXPECT_TRUE(LuckyDrawShowPanel::IsShowLDRecommendPanel()) << "the count is not stored";
}

TEST_F(LuckyDrawSceneTest, TheSoundSettingSilencesTheLuckyDraw) {
    EXPECT_EQ(LDSoundCtrl::sInstance->audioSource->volume, 1.0f);
    // Changed between two visits to the scene: the first began at full volume, and the second has
    // to pick up the new value as it opens.
    env.settings().SetInt("Sound_State", 0);
    menu().OnClickHome();
    Run(2 * kFrame);
    engine::GameObject::Find("LDBtn")->GetComponent<engine::Button>()->Click();
    Run(3 * kFrame);
    // The scene was left and opened again, so the instance is checked anew before it is used.
    ASSERT_NE(LDSoundCtrl::sInstance, nullptr);
    EXPECT_EQ(LDSoundCtrl::sInstance->audioSource->volume, 0.0f);
}

TEST(LuckyDrawEasingTest, EachCurveStartsSlowRunsFastSettlesAndNeverFalls) {
    for (auto curve : {EaseInOutCubic, EaseInOutSine, EaseInOutQuint}) {
        EXPECT_FLOAT_EQ(curve(0), 0);
        EXPECT_FLOAT_EQ(curve(1), 1);
        // The bounds have to fit the gentlest of the three curves. For the usual sine form, (1 -
        // cos(pi * t)) / 2, the value is about 0.024 at 0.1 and 0.976 at 0.9, and the middle tenth
        // rises by about 0.156.
        EXPECT_LT(curve(0.1f), 0.05f) << "slow start";
        EXPECT_GT(curve(0.9f), 0.95f) << "settles";
        EXPECT_GT(curve(0.55f) - curve(0.45f), 0.1f) << "fast middle";
        // The small allowance absorbs float rounding where a curve is almost flat, near its two
        // ends.
        for (float t = 0; t < 1; t += 0.01f) EXPECT_LE(curve(t), curve(t + 0.01f) + 1e-6f);
    }
}

}  // namespace
