/*
 * Starts a full game session in a temporary directory and drives it through the debug action
 * table, then checks the effect in live objects, stored settings and reports. Each test finds an
 * action by name, parses its string arguments and runs it against a shared context that points at
 * the session's sandbox. Effects that need frames, such as a falling piece or turning reels, show
 * up after the runtime has been advanced, so most tests alternate between an action, some game
 * time and a check. The last test reaches the same table through the overlay panels, where a click
 * is held until the next tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "app/Session.h"
#include "board/CoinEffect.h"
#include "board/NewSlotMachine.h"
#include "common/GameFlags.h"
#include "common/PropCtrl.h"
#include "debug/DebugAction.h"
#include "debug/DebugReports.h"
#include "debug/DebugPanels.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "platform/Platform.h"
#include "scenes/Scenes.h"
#include "services/WindfallSDK.h"
#include "shell/GameMain.h"
#include "tests/support/TempDir.h"
#include "ui/MainMenu.h"
#include "ui/ShopPanel.h"
#include "ui/SuperShakePanel.h"

namespace {

// The whole game on a fresh data directory, started as simulate starts it
// (the sandbox behind the services, every clock on game time), its first
// frame played.
class DebugActionsTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the session closes its files before the directory
    // goes away. Keep dir declared first.
    testsupport::TempDir dir;
    std::unique_ptr<Session> session;
    DebugContext context;

    void SetUp() override {
        session = std::make_unique<Session>(Session::Options{.dataDir = dir.path(), .clocks = Session::Clocks::GameTime});
        RegisterGameScenes(session->runtime());
        session->runtime().LoadSceneNow("Main");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a game that
        // did not start.
        ASSERT_EQ(GameMain::StartupError(), "");
        Run(0.1);
        // The pointer belongs to the session and is valid as long as the session is.
        context.sandbox = &session->sandbox();
    }

    void Run(double seconds) { session->runtime().RunSeconds(seconds); }

    // Runs a row of the table as `tilt-tower debug NAME ARGS` parses it.
    DebugResult Do(const std::string& name, const std::vector<std::string>& args = {}) {
        // An unknown name, a parse error and a refusal by the action itself all come back as a
        // result with ok false. A test that expects a refusal therefore has to look at the message
        // to tell which of them it was.
        const DebugAction* action = FindDebugAction(name);
        if (!action) return {false, "no action " + name};
        std::variant<DebugArgs, std::string> parsed = ParseDebugArgs(*action, args);
        if (auto* error = std::get_if<std::string>(&parsed)) return {false, *error};
        return action->run(std::get<DebugArgs>(parsed), context);
    }

    static CoinCtrl& coins() { return *CoinCtrl::sInstance; }
    // Walks every object in the runtime and counts the pieces of this kind that have not died,
    // independent of the counters CoinCtrl keeps.
    static int PiecesOfKind(int coinID) {
        int n = 0;
        for (engine::GameObject* go : engine::Runtime::Current().AllObjects())
            if (auto* coin = go->GetComponent<CoinEffect>(); coin && !coin->IsDied() && coin->coinID == coinID) ++n;
        return n;
    }
};

TEST_F(DebugActionsTest, AddedCoinsShowInTheHud) {
    const int before = coins().curCoinAmount;
    ASSERT_TRUE(Do("add-coins", {"500"}).ok);
    // The HUD text is refreshed by running frames, so a little game time must pass before it is
    // read.
    Run(0.05);
    auto* menu = engine::FindObjectOfType<MainMenu>();
    ASSERT_TRUE(menu && menu->curCoinText);
    EXPECT_EQ(menu->curCoinText->text, std::to_string(before + 500) + " Nickels");
    EXPECT_EQ(platform::Settings().GetInt("cur_coin_amount"), before + 500);
}

TEST_F(DebugActionsTest, ADroppedPieceOfTheChosenKindLandsOnTheBoard) {
    struct Case {
        int coinID;
        bool counted;  // coins are counted on the court; fruits and the super shake are not
    };
    // Kind 3 has a counter; 15 and 34 have none, so for them the piece must appear while the
    // counter read here stays put.
    for (const Case c : {Case{3, true}, Case{15, false}, Case{34, false}}) {
        const int before = PiecesOfKind(c.coinID);
        // Counters are indexed by id minus one, so index 2 belongs to coin 3. It is read again in
        // each round because the first round raises it.
        const int counted = coins().useCoinAmount[2];
        ASSERT_TRUE(Do("drop-piece", {std::to_string(c.coinID), "4", "0.5"}).ok) << c.coinID;
        Run(1.0);
        EXPECT_EQ(PiecesOfKind(c.coinID), before + 1) << c.coinID;
        EXPECT_EQ(coins().useCoinAmount[2], counted + (c.counted ? 1 : 0)) << c.coinID;
    }
    // The search covers the whole report, so a single mismatch reported under that word fails the
    // test and prints the full text.
    EXPECT_EQ(CourtReport().find("differs"), std::string::npos) << CourtReport();
}

TEST_F(DebugActionsTest, CleanCourtSweepsTheCourtAndRaisesTheLevel) {
    const int level = coins().userLevel;
    ASSERT_TRUE(Do("clean-court").ok);
    EXPECT_TRUE(coins().IsClearingCourt());
    EXPECT_FALSE(Do("clean-court").ok) << "one court clear at a time";
    // The limit is 3600 ticks of 1/60 second, one minute of game time. A clear that does not
    // finish then fails the next check instead of hanging the run.
    for (int i = 0; i < 60 * 60 && coins().IsClearingCourt(); ++i) session->runtime().Tick(1.0f / 60);
    EXPECT_FALSE(coins().IsClearingCourt());
    EXPECT_EQ(coins().userLevel, level + 1);
    EXPECT_EQ(platform::Settings().GetInt("coin_user_level"), level + 1);
    EXPECT_EQ(CourtReport().find("differs"), std::string::npos) << "a fresh court, counted as it lies:\n"
                                                                   << CourtReport();
}

TEST_F(DebugActionsTest, AForcedJackpotStopsOnThreeSevensAndItsCourtClearRaisesTheLevel) {
    const int level = coins().userLevel, chances = coins().lhjCanPlayCount;
    ASSERT_TRUE(Do("jackpot").ok);
    EXPECT_FALSE(Do("jackpot").ok) << "not while the reels turn";
    // The level rises at the end of the chain of reels, jackpot and court clear, so waiting for it
    // covers all three. The same one-minute limit applies.
    for (int i = 0; i < 60 * 60 && coins().userLevel == level; ++i) session->runtime().Tick(1.0f / 60);
    EXPECT_EQ(coins().userLevel, level + 1);
    EXPECT_EQ(NewSlotMachine::_instance->resultIconList, (std::vector<int>{1, 1, 1}));
    // Chances may be earned while the frames run, so the count may grow but must not shrink.
    EXPECT_GE(coins().lhjCanPlayCount, chances) << "no chance spent on it";
}

TEST_F(DebugActionsTest, RollingADayResetsItsDailyCountersAndKeepsTheLifetimeOnes) {
    // The game day: a pool grant, an ad-coin grant and a rating prompt today.
    PropCtrl::GetRewardID(3);
    // Together with the grant before it and the ad coins after it, this gives each daily counter
    // something to lose when the day rolls.
    PropCtrl::OnShowRatingPanel();
    coins().UseWatchAdAddCoinChance();
    const int days = PropCtrl::s_LoginDays;
    ASSERT_TRUE(Do("roll-day").ok);
    EXPECT_EQ(PropCtrl::s_LoginDays, days + 1);
    EXPECT_EQ(PropCtrl::GetTodayRewardCount(3), 0);
    // The data directory is fresh, so the single grant above is the entire lifetime count. It must
    // outlive the reset that brings today's count to 0.
    EXPECT_EQ(PropCtrl::GetLifeRewardCount(3), 1);
    EXPECT_EQ(platform::Settings().GetInt("today_reward_pool_count_3"), 0);
    EXPECT_EQ(platform::Settings().GetInt("life_reward_pool_count_3"), 1);
    EXPECT_EQ(coins().watchAdAddCoinRemainCount, CoinCtrl::ADD_COIN_ADD_COUNT);
    EXPECT_EQ(PropCtrl::s_RatingShowCount, 0);
    // The day began now: no clock was moved, and the next check begins none.
    EXPECT_EQ(PropCtrl::s_LastRewardTime, platform::Trusted().NowTicks());
    // If the roll had left the day's start in the past, this check would begin another day and the
    // login count would go up by two.
    PropCtrl::CheckRefreshDay();
    EXPECT_EQ(PropCtrl::s_LoginDays, days + 1);

    // The lucky-draw day: a prize shown and a wheel play today.
    LDDataCtrl::GetRewardID(31);
    // Spending a play moves the count off its default, so the later comparison with the default
    // proves a reset.
    LuckyDrawCtrl::sInstance->UseZZPGameCount();
    const int ldDays = LDDataCtrl::s_LoginDays;
    ASSERT_TRUE(Do("roll-lucky-day").ok);
    EXPECT_EQ(LDDataCtrl::s_LoginDays, ldDays + 1);
    // Prize 31 sits at index 30. Today's count is wiped while the lifetime count beside it keeps
    // the prize.
    EXPECT_EQ(LDDataCtrl::s_TodayRewardPoolCount[30], 0);
    EXPECT_EQ(LDDataCtrl::s_LifeRewardPoolCount[30], 1);
    EXPECT_EQ(LuckyDrawCtrl::sInstance->GetZZPGameCount(), LuckyDrawCtrl::ZZP_DEFAULT_COUNT);
    EXPECT_EQ(PropCtrl::s_LoginDays, days + 1) << "the game day is its own";
}

TEST_F(DebugActionsTest, TheServicesActionsDriveTheSandboxOnly) {
    // The two types lie on opposite sides of the money-model switch, so the flag has to follow the
    // action both ways.
    ASSERT_TRUE(Do("user-type", {"8"}).ok);
    EXPECT_FALSE(GameFlags::IsMoneyModel());
    ASSERT_TRUE(Do("user-type", {"3"}).ok);
    EXPECT_TRUE(GameFlags::IsMoneyModel());

    // An event reported by sequence number pays what the pool table gives; offline, nothing.
    Run(1);  // the first balance refresh
    // Taken after the first refresh; otherwise that refresh could move the balance and be mistaken
    // for a payout.
    const float cash = WindfallSDK::Instance()->GetCash();
    ASSERT_TRUE(Do("online", {"off"}).ok);
    // The action reports success even offline, so the balance is what shows that nothing was paid.
    ASSERT_TRUE(Do("grant-event", {"19"}).ok);
    Run(1);
    EXPECT_FLOAT_EQ(WindfallSDK::Instance()->GetCash(), cash);
    ASSERT_TRUE(Do("online", {"on"}).ok);
    // The same event is sent again once online, and this time the balance must rise.
    ASSERT_TRUE(Do("grant-event", {"19"}).ok);
    Run(1);
    EXPECT_GT(WindfallSDK::Instance()->GetCash(), cash);

    context.sandbox = nullptr;  // no sandbox: the real services are never driven
    const DebugResult refused = Do("online", {"off"});
    EXPECT_FALSE(refused.ok);
    // Checking the message proves that the missing sandbox caused the refusal, not a misspelt name
    // or argument.
    EXPECT_NE(refused.message.find("sandbox"), std::string::npos);
}

TEST_F(DebugActionsTest, ResetPlaysGivesTodaysLuckyDrawPlaysBack) {
    LuckyDrawCtrl& ld = *LuckyDrawCtrl::sInstance;
    // One play of each game is used first, so both counts are below their defaults when the action
    // runs.
    ld.UseLHJGameCount();
    ld.UseZZPGameCount();
    ASSERT_TRUE(Do("reset-plays").ok);
    EXPECT_EQ(ld.GetLHJGameCount(), LuckyDrawCtrl::LHJ_DEFAULT_COUNT);
    EXPECT_EQ(ld.GetZZPGameCount(), LuckyDrawCtrl::ZZP_DEFAULT_COUNT);
}

// An overlay that opens every section and clicks one button.
class ClickingUi : public engine::OverlayUi {
public:
    std::string click;
    std::vector<std::string> buttons;

    // Returning true here and from Section makes the panels emit their full content, so every
    // button passes through Button.
    bool BeginWindow(const char*, Placement) override { return true; }
    void EndWindow() override {}
    bool Section(const char*, bool) override { return true; }
    void BeginScroll(const char*, float) override {}
    void EndScroll() override {}
    void Text(std::string_view) override {}
    void Hint(std::string_view) override {}
    void Separator() override {}
    void SameLine() override {}
    void NextWidth(float) override {}
    void Tooltip(std::string_view) override {}
    // Records each label in drawing order and reports a press for the one equal to click. The
    // comparison is by text, since click is a std::string.
    bool Button(const char* label) override {
        buttons.push_back(label);
        return label == click;
    }
    // The input methods report no edit and leave the value alone, so an action clicked here runs
    // with whatever its fields start with.
    bool InputInt(const char*, int*, int, int) override { return false; }
    bool InputNumber(const char*, double*, double, double) override { return false; }
    bool InputText(const char*, std::string*, size_t) override { return false; }
    bool Choice(const char*, int*, const std::vector<std::string>&) override { return false; }
    void Graph(const char*, std::span<const float>, float, float, std::string_view, float) override {}
    void PushId(int) override {}
    void PopId() override {}
    void ArmPick() override {}
    bool pickArmed() const override { return false; }
    std::optional<engine::Vector2> TakePick() override { return std::nullopt; }
};

TEST_F(DebugActionsTest, TheShopRowsSetTheStoreShowOffersEndTheTimersAndOpenTheSuperShakeReward) {
    ASSERT_TRUE(Do("purchase", {"decline"}).ok);
    EXPECT_EQ(session->sandbox().settings().purchase, "decline");
    MainMenu& menu = *engine::FindObjectOfType<MainMenu>();
    ASSERT_TRUE(Do("shop-offer", {"7", "untimed"}).ok);
    EXPECT_TRUE(menu.shopPanel->activeSelf());
    EXPECT_EQ(menu.shopPanel->GetComponent<ShopPanel>()->itemID, 7);
    // The parser or the action must turn 18 down, so the panel is not asked for an item the table
    // lacks.
    EXPECT_FALSE(Do("shop-offer", {"18", "timed"}).ok) << "outside the table's range";

    // Puts an offer on the clock first; the assertion after it makes sure end-offer-timers has a
    // running timer to end.
    ShopPanel::ActiveItem();
    ASSERT_GT(ShopPanel::GetItemRestTime(), 0);
    ASSERT_TRUE(Do("end-offer-timers").ok);
    EXPECT_EQ(ShopPanel::GetItemRestTime(), 0);
    // Kept for the failure message alone; the check is on the remaining time, not on which item
    // follows.
    const int ended = ShopPanel::GetActiveItemID();
    ShopPanel::TryShowItem();  // the next slot reward
    EXPECT_GT(ShopPanel::GetItemRestTime(), 0) << "a new offer went live after " << ended;

    ASSERT_TRUE(Do("super-shake-reward").ok);
    EXPECT_TRUE(menu.superShakePanel->activeSelf());
    EXPECT_TRUE(platform::Settings().HasKey(SuperShakePanel::kStoredBundleKey));
}

TEST_F(DebugActionsTest, ThePanelsOfferEveryActionAndRunAClickInTheNextFrame) {
    // The runtime takes ownership of the panels and ticks them as a system. The returned pointer
    // is used to build the overlay and read results.
    auto* panels = session->runtime().AddSystem(std::make_unique<DebugPanels>(context));
    ClickingUi ui;
    ui.click = "add-coins";
    const int before = coins().curCoinAmount;
    panels->Build(ui);
    for (const DebugAction& action : DebugActions()) {
        // Actions marked as inspecting are not required to have a button under their own name.
        if (action.inspects) continue;
        EXPECT_NE(std::find(ui.buttons.begin(), ui.buttons.end(), action.name), ui.buttons.end()) << action.name;
    }
    EXPECT_EQ(coins().curCoinAmount, before) << "nothing runs while the overlay draws";
    // The click was queued during Build; this tick runs it. Running it later keeps game state from
    // changing halfway through drawing.
    session->runtime().Tick(1.0f / 60);
    EXPECT_EQ(coins().curCoinAmount, before + 500);  // the field's starting value
    EXPECT_TRUE(panels->lastOk("add-coins"));
    EXPECT_EQ(panels->lastMessage("add-coins"), "coin balance " + std::to_string(before + 500));
}

}  // namespace
