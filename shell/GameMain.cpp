/*
 * Runs the start-up chain from Awake: tables and state first, then InitSDK, then the endless
 * DayCheck sequence; a table failure ends the chain before the SDKs or the day checks begin.
 * InitSDK settles GameFlags::IsMoneyUser from the user type, and while that says common,
 * ChannelPoll keeps asking. The A/B plan passes through StartABTest and OnFetchFinish into the
 * settings store. A flag raised by polling and a fetched plan are both announced through
 * GameFlags::UserTypeChanged. Apart from this chain, focus changes drive a tick text from which
 * foreground minutes are reported, and two entry points open the cash-reward service's pages.
 */
#include "shell/GameMain.h"

#include <cstdint>
#include <optional>

#include "ads/AdCtrl.h"
#include "common/CompanySDKInterfaces.h"
#include "common/GameFlags.h"
#include "common/GameStats.h"
#include "common/GlobalConfig.h"
#include "common/Log.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "luckydata/LDDataCtrl.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "services/ABTestManager.h"
#include "services/CompanySDK.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/LuckyDrawReports.h"
#include "services/WindfallHelper.h"
#include "services/WindfallSDK.h"

GameMain* GameMain::s_Instance = nullptr;
std::string GameMain::dLastExitTime;
std::string GameMain::s_StartupError;

namespace {

engine::ProcessReset resetGameMain([] {
    GameMain::s_Instance = nullptr;
    GameMain::dLastExitTime.clear();
    GameMain::s_StartupError.clear();
});

}  // namespace

bool GameMain::InitTablesAndState() {
    CoinCtrl::Init();
    // DataMgr::Init answers with an error text, and an empty one means success. On failure
    // PropCtrl and LDDataCtrl stay uninitialised.
    if (std::string error = DataMgr::Init(); !error.empty()) {
        s_StartupError = error;  // reported once, by the program
        return false;
    }
    PropCtrl::InitData();
    LDDataCtrl::InitData();
    return true;
}

void GameMain::CheckRefreshDays() {
    PropCtrl::CheckRefreshDay();
    LDDataCtrl::CheckRefreshDay();
    if (CoinCtrl::sInstance) CoinCtrl::sInstance->CheckRefresh();
}

void GameMain::Awake() {
    engine::Application::SetTargetFrameRate(60);
    // A duplicate must leave before it touches s_Instance or starts anything, or the SDKs and the
    // day check would be started twice.
    if (s_Instance && s_Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    s_Instance = this;
    Log::print("GameMain Init");
    engine::DontDestroyOnLoad(&gameObject());
    if (!InitTablesAndState()) return;
    // InitSDK has to come before DayCheck: it reports from PropCtrl::s_SecondDay, which the check
    // inside InitTablesAndState may have set and which the next day check clears again.
    InitSDK();
    StartSequence(DayCheck());
}

void GameMain::OnDestroy() {
    // A duplicate that destroyed itself also ends up here; the comparison keeps it from clearing
    // the survivor's pointer.
    if (s_Instance == this) s_Instance = nullptr;
}

void GameMain::InitSDK() {
    using Statistics = CompanySDKInterfaces::Statistics;
    using BuySDK = CompanySDKInterfaces::BuySDK;

    Statistics::Init("");
    CompanySDK::Instance()->Init(false);
    // BuySDK starts before the cash-reward SDK, because the latter's Init takes the user type that
    // BuySDK reports.
    BuySDK::Init(GlobalConfig::ID_45, std::to_string(GlobalConfig::CID), GlobalConfig::PRO_KEY(),
                 GlobalConfig::ACCESS_KEY(), false);
    CompanySDKInterfacesWindfall::Android::Init(
        std::to_string(GlobalConfig::CID), std::to_string(GlobalConfig::DATA_CHANNEL), GlobalConfig::ID_105,
        BuySDK::GetUserType(), GlobalConfig::WINDFALL_KEY(), GlobalConfig::WINDFALL_SECRET(), false, false,
        GlobalConfig::WINDFALL_KEY(), GlobalConfig::WINDFALL_SECRET());
    LuckyDrawReports::ResumeAtStart();  // prizes of an earlier run still to report
    Log::print("InitSDK 55");
    const std::string channel = BuySDK::GetChannel();
    engine::Debug::Log("rudid" + channel + "." + std::to_string(BuySDK::GetUserType()));

    GameFlags::IsMoneyUser = !GameFlags::IsCommonUserType(BuySDK::GetUserType());
    Log::print(GameFlags::IsMoneyUser ? "user type = buy sdk " : "user type = common ");
    // A player already known as a money user needs no polling, since ChannelPoll can only raise
    // the flag.
    if (!GameFlags::IsMoneyUser) StartSequence(ChannelPoll());

    Statistics::SetProtocal105IdForiOS(std::to_string(GlobalConfig::ID_105));
    AddADCtrl();
    SendLaunchStatistics();
    StartABTest();
}

void GameMain::AddADCtrl() { engine::GameObject::Create("adctrl")->AddComponent<AdCtrl>(); }

void GameMain::SendLaunchStatistics() {
    platform::SettingsStore& store = platform::Settings();
    // The cash balance in tenths of a dollar.
    GameStats::Upload103("push_enter", std::to_string(WindfallHelper::TenthsOfDollar(WindfallHelper::GetMyMoneyUS())), "",
                         "");
    // The day flags and counts read here come from the day check that InitTablesAndState ran
    // earlier in Awake.
    if (PropCtrl::s_SecondDay) {
        GameStats::Upload103("second_day", "", "", "");
        CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "next_day");
        if (CoinCtrl::sInstance && CoinCtrl::sInstance->userLevel >= 3) GameStats::Upload103("level_nextday", "", "", "");
        if (store.GetInt("user_has_pay_goods", 0) == 1) GameStats::Upload103("money_nextday", "", "", "");
        if (store.GetInt("ad_play_counts", 0) >= 10) GameStats::Upload103("video_nextday", "", "", "");
    }
    if (PropCtrl::s_LoginDays >= 2) GameStats::Upload103("next_time", "", "", "");
    // The stored mark limits this event to one launch for as long as the settings store is kept.
    if (store.GetInt(KeyFirstGetMoney, 0) == 0) {
        GameStats::Upload103("push_coins_get", "4", "", "");
        store.SetInt(KeyFirstGetMoney, 1);
    }
}

// Asks at once and then after each interval, so 101 polls contain 100 waits of 0.5 s and span
// about 50 s. The first answer other than common raises the flag, refreshes the views and ends the
// sequence; if none comes, the flag stays as it was.
engine::Sequence GameMain::ChannelPoll() {
    for (int poll = 0; poll < kChannelPolls; ++poll) {
        if (poll > 0) co_await engine::Wait(kChannelPollInterval);
        if (GameFlags::IsCommonUserType(CompanySDKInterfaces::BuySDK::GetUserType())) continue;
        if (!GameFlags::IsMoneyUser) {
            GameFlags::IsMoneyUser = true;
            RefreshUserTypeViews();
        }
        co_return;
    }
}

void GameMain::UpdateChannel() {
    // Unlike ChannelPoll, this can also lower the flag.
    GameFlags::IsMoneyUser = !GameFlags::IsCommonUserType(CompanySDKInterfaces::BuySDK::GetUserType());
    Log::print(GameFlags::IsMoneyUser ? "user type = buy sdk " : "user type = common ");
}

void GameMain::StartABTest() {
    CompanySDKInterfaces::ABTest::EnableLog(false);
    platform::SettingsStore& store = platform::Settings();
    Log::print("ABplan", store.GetInt(GameFlags::KeyABplan, 0));
    // Only players whose version mark is above 1 take part in the experiment; the others are fixed
    // to plan 2 here, so the next line returns for them. PropCtrl::InitData must have written the
    // mark before this is asked.
    if (!PropCtrl::IsSuperVersion2()) store.SetInt(GameFlags::KeyABplan, 2);
    if (store.GetInt(GameFlags::KeyABplan, 0) != 0) return;
    ABTestManager::Instance()->Init(GlobalConfig::CID, GlobalConfig::ID_105, {kABTestId}, {{kABKey, kABPlanAValue}},
                                    [](bool success) {
                                        // The reply goes through s_Instance and not a captured
                                        // this, so one that arrives after the component is
                                        // destroyed is dropped.
                                        if (s_Instance) s_Instance->OnFetchFinish(success);
                                    });
}

void GameMain::OnFetchFinish(bool success) {
    platform::SettingsStore& store = platform::Settings();
    // A plan once stored is final: 0 means undecided, and a later reply cannot move the player to
    // the other plan.
    if (store.GetInt(GameFlags::KeyABplan, 0) != 0) return;
    Log::print("AbTest success", success);
    // A failed fetch settles on plan 1. After a successful one, "001a" gives 1 and any other text,
    // an empty one included, gives 2.
    int plan = 1;
    if (success) {
        const std::string value = ABTestManager::Instance()->GetStringValue(kABKey);
        Log::print("AbTest result", value);
        plan = value == kABPlanAValue ? 1 : 2;
    }
    store.SetInt(GameFlags::KeyABplan, plan);
    RefreshUserTypeViews();
}

void GameMain::RefreshUserTypeViews() { GameFlags::UserTypeChanged.Invoke(); }

engine::Sequence GameMain::DayCheck() {
    for (;;) {
        CheckRefreshDays();
        co_await engine::Wait(kDayCheckInterval);
    }
}

// ---- foreground time -----------------------------------------------------------------

void GameMain::ResetGameSecond() { dLastExitTime = platform::TicksText(platform::Device().NowTicks()); }

int GameMain::GetGameSecond() {
    if (dLastExitTime.empty()) return 0;
    const std::optional<int64_t> last = platform::ParseTicks(dLastExitTime);
    const int64_t now = platform::Device().NowTicks();
    // The clock restarts before the parse result is checked, so a text that cannot be read costs
    // one measurement and the next one works again.
    dLastExitTime = platform::TicksText(now);
    if (!last) return 0;
    // Integer division drops the started second: 59.9 s counts as 59.
    return static_cast<int>((now - *last) / platform::kTicksPerSecond);
}

void GameMain::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        ResetGameSecond();
        return;
    }
    const int seconds = GetGameSecond();
    // Only full minutes are sent: 59 s sends nothing, 150 s sends "2".
    if (seconds >= 60) GameStats::Upload103("push_online", std::to_string(seconds / 60), "", "");
}

// ---- cash-out pages ---------------------------------------------------------------------

namespace {
// Opens one of the service's pages with the banner hidden; false when the
// service is not ready.
bool OpenWindfallPage(void (WindfallSDK::*open)(const std::function<void()>&)) {
    Log::print("windfall OnShowWindfall");
    if (!CompanySDKInterfacesWindfall::IsSDKReady()) {
        Log::print("windfall not open");
        return false;
    }
    AdCtrl::ShowBannerAd(false);
    WindfallSDK* sdk = WindfallSDK::Instance();
    (sdk->*open)([] { AdCtrl::ShowBannerAd(false); });
    Log::print("cash", sdk->GetCash(), "coin", sdk->GetCoin(), "flag", sdk->GetCurrencyFlag());
    return true;
}
}  // namespace

void GameMain::OnShowWindfall() { OpenWindfallPage(&WindfallSDK::OpenCashOut); }

void GameMain::OnShowWindfall2() {
    // The event is sent only when the page was opened, not when the service was not ready.
    if (OpenWindfallPage(&WindfallSDK::OpenDetail)) GameStats::Upload103("rudid_cashout", "", "", "1");
}
