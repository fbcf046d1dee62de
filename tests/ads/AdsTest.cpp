/*
 * Checks the ad code at two levels. The AdsManager tests put a recording fake in place of the ad
 * SDK and play its events by calling the manager's listener methods directly, then compare
 * delegates, SDK requests and uploaded statistics. The AdCtrl tests leave the sandbox's ad network
 * in place, so a video opens an overlay that the test watches or closes through its button. Time
 * passes only through env.Run, which lets the tests look just before and just after a delay ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/AdCtrl.h"
#include "ads/AdsManager.h"
#include "common/GameFlags.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/Platform.h"
#include "sandbox/SandboxOverlay.h"
#include "tests/support/ServicesTestEnvironment.h"

using CommonCode::AdsManager;
using testsupport::ServicesTestEnvironment;

namespace {

constexpr const char* kRewarded = ServicesTestEnvironment::kRewardedId;
constexpr const char* kInterstitial = ServicesTestEnvironment::kInterstitialId;

// An ad SDK whose readiness the test sets; it records what it was asked. The
// test plays the SDK's events by calling the listener between frames.
class FakeAdSdk final : public platform::AdMediationSdk {
public:
    // Showing or loading leaves this set alone: a unit stays ready until the test removes it, so
    // one insert serves several videos in a row.
    std::set<std::string> ready;  // unit ids ready to show
    std::vector<std::string> requests;

    // The listener is ignored, since the tests call the manager's event methods themselves.
    void SetListener(platform::AdMediationListener*) override {}
    void SetSdkKey(std::string_view) override {}
    void Initialize() override {}
    // Loads, shows and banner calls share one list, so a comparison with the whole list also
    // proves that nothing else was asked.
    void LoadInterstitial(std::string_view id) override { requests.push_back("load " + std::string(id)); }
    bool IsInterstitialReady(std::string_view id) override { return ready.count(std::string(id)) > 0; }
    void ShowInterstitial(std::string_view id) override { requests.push_back("show " + std::string(id)); }
    void LoadRewardedAd(std::string_view id) override { requests.push_back("load " + std::string(id)); }
    bool IsRewardedAdReady(std::string_view id) override { return ready.count(std::string(id)) > 0; }
    void ShowRewardedAd(std::string_view id) override { requests.push_back("show " + std::string(id)); }
    void CreateBanner(std::string_view, platform::BannerPosition) override {}
    void ShowBanner(std::string_view id) override { requests.push_back("banner " + std::string(id)); }
    void HideBanner(std::string_view id) override { requests.push_back("banner " + std::string(id)); }
};

class AdsManagerTest : public ::testing::Test {
protected:
    FakeAdSdk sdk;  // outlives the runtime, whose AdsManager detaches from it
    ServicesTestEnvironment env;
    AdsManager* ads = nullptr;
    int finished = 0, failed = 0;

    void SetUp() override {
        platform::Services services = platform::Current();
        // Only the ad SDK is exchanged; the other services stay those of the environment. This
        // happens before the manager is first used, so that its requests reach the fake.
        services.adSdk = &sdk;
        platform::Install(services);
        ads = AdsManager::instance();
        ads->init("key");
    }
    // The protocol-105 events: operation code, ad type and result field.
    std::vector<std::string> Stats105() {
        std::vector<std::string> out;
        for (const auto& c : env.bridge().CallsOf("upload105Statistics")) {
            EXPECT_EQ(c.args[0].AsInt(), 598);
            EXPECT_EQ(c.args[5].AsString(), "50");
            // Builds operation code, unit id, ad type and result with a space between them. An
            // empty result therefore leaves a trailing space, as in "f000 aaaaaaaaaaaaaaaa 4 ".
            out.push_back(c.args[1].AsString() + " " + c.args[2].AsString() + " " + c.args[3].AsString() + " " +
                          c.args[6].AsString());
        }
        return out;
    }
    void ShowRewarded() {
        sdk.ready.insert(kRewarded);
        ads->rewardedVideo(kRewarded, [this] { ++finished; }, [this] { ++failed; });
    }
};

TEST_F(AdsManagerTest, ARewardedVideoRunsExactlyOneDelegate) {
    struct Case {
        const char* name;
        std::vector<std::string> events;  // "reward", "hidden", "failed", "wait" (0.1 s)
        int finished, failed;
    };
    const Case cases[] = {
        {"reward then hidden", {"reward", "hidden"}, 1, 0},
        {"hidden then reward within 0.25 s", {"hidden", "wait", "reward"}, 1, 0},
        {"closed early", {"hidden"}, 0, 1},
        {"failed to display", {"failed"}, 0, 1},
    };
    for (const Case& c : cases) {
        // The cases share one manager, so the counters restart while any state left by the
        // previous video carries over into the next.
        finished = failed = 0;
        ShowRewarded();
        ads->OnRewardedDisplayed(kRewarded);
        for (const std::string& e : c.events) {
            if (e == "reward") ads->OnRewardedReceivedReward(kRewarded, "coins", 1);
            if (e == "hidden") ads->OnRewardedHidden(kRewarded);
            if (e == "failed") ads->OnRewardedDisplayFailed(kRewarded, -23);
            if (e == "wait") env.Run(0.1);
        }
        // Checked before any further frame runs, so a delegate called directly from an event
        // method would show up here.
        EXPECT_EQ(finished + failed, 0) << c.name << ": never inside an event";
        env.Run(0.1);
        EXPECT_EQ(finished + failed, 0) << c.name << ": not before 0.25 s";
        env.Run(0.3);
        EXPECT_EQ(finished, c.finished) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
        // A further second without events shows that neither delegate is called again.
        env.Run(1);
        EXPECT_EQ(finished, c.finished) << c.name << ": once";
        EXPECT_EQ(failed, c.failed) << c.name << ": once";
    }
}

TEST_F(AdsManagerTest, ADelegateThatShowsTheNextVideoKeepsTheNewDelegate) {
    sdk.ready.insert(kRewarded);
    int second = 0;
    // The first video's delegate asks for a second video while it is itself being run. If the
    // manager cleared its stored delegates after the call and not before, the inner one would be
    // lost and second would stay 0.
    ads->rewardedVideo(kRewarded, [&] { ads->rewardedVideo(kRewarded, [&] { ++second; }, nullptr); }, nullptr);
    // The first round runs the outer delegate, which stores the inner one; the second round plays
    // the events for that inner video.
    for (int video = 0; video < 2; ++video) {
        ads->OnRewardedReceivedReward(kRewarded, "coins", 1);
        ads->OnRewardedHidden(kRewarded);
        env.Run(0.5);
    }
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, NoVideoReadyShowsNothingAndCallsNothing) {
    ads->rewardedVideo(kRewarded, [this] { ++finished; }, [this] { ++failed; });
    env.Run(1);
    EXPECT_TRUE(sdk.requests.empty());
    // The failure delegate stays silent as well: it belongs to a video that was shown, not to one
    // that was never ready.
    EXPECT_EQ(finished + failed, 0);
    EXPECT_EQ(env.settings().GetInt("ad_play_counts"), 0);
}

TEST_F(AdsManagerTest, AClosedRewardedVideoLoadsTheNextAtOnce) {
    ShowRewarded();
    EXPECT_EQ(env.settings().GetInt("ad_play_counts"), 1);  // counted when shown
    // Drops the show request, so that the list below holds only what closing the video caused.
    sdk.requests.clear();
    ads->OnRewardedHidden(kRewarded);
    EXPECT_EQ(sdk.requests, std::vector<std::string>{"load " + std::string(kRewarded)});
    EXPECT_EQ(Stats105(), (std::vector<std::string>{"ad_requst aaaaaaaaaaaaaaaa 4 "}));
}

TEST_F(AdsManagerTest, AnInterstitialCompletesTheFrameAfterItCloses) {
    // The unit is not in the ready set yet, so this call must leave no trace.
    ads->interstitialAds(kInterstitial, [this] { ++finished; });
    EXPECT_TRUE(sdk.requests.empty()) << "not ready: nothing shown, nothing stored";
    sdk.ready.insert(kInterstitial);
    ads->interstitialAds(kInterstitial, [this] { ++finished; });
    EXPECT_EQ(sdk.requests, std::vector<std::string>{"show " + std::string(kInterstitial)});
    ads->OnInterstitialHidden(kInterstitial);
    // The delegate may not run inside the closing event; one frame of 1/60 s later it must have.
    EXPECT_EQ(finished, 0);
    env.Run(1.0 / 60);
    EXPECT_EQ(finished, 1);
    // The next load is requested before f000 is reported, so an interstitial's f000 comes with its
    // closing and not with the call that shows it.
    EXPECT_EQ(Stats105(), (std::vector<std::string>{"ad_requst bbbbbbbbbbbbbbbb 2 ", "f000 bbbbbbbbbbbbbbbb 2 "}));

    // An empty delegate: nothing to call, the next interstitial is still requested.
    ads->interstitialAds(kInterstitial, nullptr);
    sdk.requests.clear();
    ads->OnInterstitialDisplayFailed(kInterstitial, -1);
    env.Run(0.1);
    // Still 1 from the first interstitial: the failed one had no delegate, and the earlier
    // delegate must not be run a second time.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sdk.requests, std::vector<std::string>{"load " + std::string(kInterstitial)});
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedSixSecondsAfterTheFrameThatSawThem) {
    const std::string load = "load " + std::string(kInterstitial);
    ads->OnInterstitialLoadFailed(kInterstitial, 204);
    // The wait starts at the frame after the failure, so the test looks on both sides of 6 s:
    // nothing at 5.9 s, the load at 6.1 s.
    env.Run(5.9);
    EXPECT_TRUE(sdk.requests.empty());
    env.Run(0.2);
    EXPECT_EQ(sdk.requests, std::vector<std::string>{load});
    // A retry that fails starts the same wait again, so retries are not limited to one.
    ads->OnInterstitialLoadFailed(kInterstitial, 204);
    env.Run(6.1);
    EXPECT_EQ(sdk.requests, (std::vector<std::string>{load, load}));
    // Each failure gives a reply event with result -1 and each retry a new request event, so two
    // rounds make four entries.
    EXPECT_EQ(Stats105(), (std::vector<std::string>{"ad_requst_re bbbbbbbbbbbbbbbb 2 -1", "ad_requst bbbbbbbbbbbbbbbb 2 ",
                                                    "ad_requst_re bbbbbbbbbbbbbbbb 2 -1",
                                                    "ad_requst bbbbbbbbbbbbbbbb 2 "}));
}

TEST_F(AdsManagerTest, EventsAreReportedAsProtocol105) {
    ads->OnRewardedLoaded(kRewarded);
    ads->OnRewardedDisplayed(kRewarded);
    ads->OnRewardedClicked(kRewarded);
    ads->OnInterstitialLoaded(kInterstitial);
    ads->OnInterstitialClicked(kInterstitial);
    ads->OnBannerLoaded("cccc");
    ads->OnBannerLoadFailed("cccc", 3);
    // The expected texts fix the codes: type 4 is rewarded, 2 interstitial and 1 banner;
    // ad_requst_re carries 1 for a load and -1 for a failed one, f000 is a display and a000 a
    // click.
    EXPECT_EQ(Stats105(), (std::vector<std::string>{
                              "ad_requst_re aaaaaaaaaaaaaaaa 4 1",
                              "f000 aaaaaaaaaaaaaaaa 4 ",
                              "a000 aaaaaaaaaaaaaaaa 4 ",
                              "ad_requst_re bbbbbbbbbbbbbbbb 2 1",
                              "a000 bbbbbbbbbbbbbbbb 2 ",
                              "ad_requst_re cccc 1 1",
                              "ad_requst_re cccc 1 -1",
                          }));
}

TEST_F(AdsManagerTest, BannerVisibilityNeedsALoadedBanner) {
    // Without a loaded banner the wish is dropped, not remembered: the flag stays false and the
    // SDK is not asked.
    ads->setBannerVisiable(true);
    EXPECT_FALSE(ads->IsBannerVisiable());
    EXPECT_TRUE(sdk.requests.empty());
    ads->initBanner("cccc");
    ads->OnBannerLoaded("cccc");
    ads->setBannerVisiable(true);
    EXPECT_TRUE(ads->IsBannerVisiable());
    EXPECT_EQ(sdk.requests, std::vector<std::string>{"banner cccc"});
}

// ---- placements -----------------------------------------------------------------------------

class AdCtrlTest : public ::testing::Test {
protected:
    ServicesTestEnvironment env;
    AdCtrl* ctrl = nullptr;

    void SetUp() override {
        GameFlags::IsMoneyUser = true;
        ctrl = engine::GameObject::Create("adctrl")->AddComponent<AdCtrl>();
        env.Run(3);  // the first frame starts the ad SDK; the sandbox loads both units
    }
    int Shows(const char* line) {
        int n = 0;
        // Adds 1 for each info line equal to the whole text; a line that merely contains it does
        // not count.
        for (const std::string& t : env.logs().Texts(engine::LogLevel::Info)) n += t == line;
        return n;
    }
};

TEST_F(AdCtrlTest, TheFirstFrameStartsTheAdSdkOnce) {
    EXPECT_EQ(AdCtrl::instance(), ctrl);
    EXPECT_TRUE(AdCtrl::m_isInited);
    EXPECT_TRUE(CommonCode::AdsManager::instance()->isRewardedVideoValid(kRewarded));
    EXPECT_TRUE(CommonCode::AdsManager::instance()->isInterstitialValid(kInterstitial));
    // A second controller must neither take over the instance nor start the ad SDK again, hence
    // the single "ad start" line.
    engine::GameObject::Create("another")->AddComponent<AdCtrl>();
    env.Run(0.1);
    EXPECT_EQ(AdCtrl::instance(), ctrl);
    EXPECT_EQ(Shows("ad start"), 1);
}

// Uses no fixture, because each case needs its own environment with the controller's clock at
// zero.
TEST(AdsControllerInGameTest, SceneSwitchInterstitialsArePaced) {
    struct Case {
        const char* name;
        bool moneyUser;
        std::vector<double> switchesAt;  // seconds after the controller was made
        std::vector<bool> requested;
    };
    // Together the cases bound the pacing: refused 30 s after the start and 10 s after the last
    // interstitial, allowed 61 s after either. A common player is refused even at 400 s.
    const Case cases[] = {
        {"30 s after start", true, {30}, {false}},
        {"61 s after start", true, {61}, {true}},
        {"two switches 10 s apart after 2 minutes", true, {120, 130}, {true, false}},
        {"and again a minute later", true, {120, 181}, {true, true}},
        {"a common player never", false, {61, 200, 400}, {false, false, false}},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        GameFlags::IsMoneyUser = c.moneyUser;
        engine::GameObject::Create("adctrl")->AddComponent<AdCtrl>();
        double now = 0;
        std::vector<bool> requested;
        for (double at : c.switchesAt) {
            // The times are absolute, so only the difference is run: for 120 and 181 that is 120 s
            // and then 61 s.
            env.Run(at - now, 0.5f);
            now = at;
            requested.push_back(AdsControllerInGame::HandleAdInWinDialog(nullptr));
            // Closes the interstitial that was opened, so that it is not still on screen at the
            // next switch.
            if (sandbox::SandboxOverlay* ad = env.sandbox().adNetwork().overlay()) ad->closeButton->Click();
        }
        EXPECT_EQ(requested, c.requested) << c.name;
    }
}

TEST_F(AdCtrlTest, WatchingToTheEndGrantsAndClosingEarlyDoesNot) {
    for (bool toTheEnd : {true, false}) {
        int grants = 0;
        ctrl->ShowContinueAds([&] { ++grants; });
        sandbox::SandboxOverlay* ad = env.sandbox().adNetwork().overlay();
        // Stops the test here when no ad opened, since the next lines use the pointer.
        ASSERT_NE(ad, nullptr);
        if (toTheEnd) env.Run(5.5);
        ad->closeButton->Click();
        // The grant is decided only after the video has closed, so time must pass before the count
        // is read, in the early-closing case too.
        env.Run(3);  // the next video loads meanwhile
        EXPECT_EQ(grants, toTheEnd ? 1 : 0) << toTheEnd;
    }
}

TEST_F(AdCtrlTest, NoAdReadyShowsTheNetworkErrorPanelAndGrantsNothing) {
    // Set after SetUp has loaded both units: those two can still be shown, and every later load
    // fails.
    env.sandbox().settings().adFillRate = 0;
    // Use both units up; their reloads find no fill.
    ctrl->ShowContinueAds(nullptr);
    env.sandbox().adNetwork().overlay()->closeButton->Click();
    env.Run(0.5);
    // Runs while the first unit is empty, so this placement takes the one that is left. The null
    // callbacks show that a placement works without one.
    ctrl->ShowLuckyDrawAds(nullptr);
    env.Run(5.5);
    env.sandbox().adNetwork().overlay()->closeButton->Click();
    env.Run(3);
    int calls = 0;
    ctrl->ShowContinueAds([&] { ++calls; });
    ctrl->ShowLuckyDrawAds([&] { ++calls; });
    // Gives a late callback ample time to arrive before the count is checked.
    env.Run(10);
    EXPECT_EQ(calls, 0);
    // One line for each placement, so both of them reach the panel.
    EXPECT_EQ(Shows("AdCtrl: no ad ready, network-error panel"), 2);
}

TEST_F(AdCtrlTest, EditorModeGrantsAtOnceWithoutAnAd) {
    ctrl->bEditor = true;
    int calls = 0;
    ctrl->ShowContinueAds([&] { ++calls; });
    ctrl->ShowLuckyDrawAds([&] { ++calls; });
    // No frame is run before this check, so both grants must have happened inside the calls
    // themselves.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(env.sandbox().adNetwork().overlay(), nullptr);
}

}  // namespace
