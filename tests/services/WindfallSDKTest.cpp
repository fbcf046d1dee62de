/*
 * Checks how replies from the cash-reward service become cached figures, goods lists and
 * callbacks, and how WindfallHelper converts those figures. Most service tests set the bridge's
 * getter answers and then call an On...Finish handler directly with the reply text; the handler
 * reads the getters, stores what is valid and runs the callbacks. The cached figures live in the
 * settings, where the SDK's getters and the helper both read them, so the conversion tests write
 * the keys themselves. Answers must be in place before the reply that makes the handler read them.
 */
#include <gtest/gtest.h>

#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/WindfallHelper.h"
#include "services/WindfallSDK.h"
#include "tests/support/ServicesTestEnvironment.h"

using platform::JavaValue;
using testsupport::ServicesTestEnvironment;

namespace {

using Reward = WindfallSDK::RewardInCustomEvent;

// The service's getters as a test sets them.
struct ServiceFigures {
    // The defaults are all valid, so a case overrides only the figure it is about. Coin is an
    // integer, while the cash and the currency figures are text that has to be parsed.
    JavaValue cash = "12.5", coin = int32_t{300}, flag = "€", country = "de";
    JavaValue rate = "0.9", scale = "2", local = "0.5";
};

// A test that changes a figure calls this again before the next reply, so that the bridge answers
// with the new one.
void Serve(ServicesTestEnvironment& env, const ServiceFigures& f) {
    env.bridge().Answer("GetCash", f.cash);
    env.bridge().Answer("GetCoin", f.coin);
    env.bridge().Answer("GetCurrencyFlag", f.flag);
    env.bridge().Answer("getCountry", f.country);
    env.bridge().Answer("getDollarCurrencyRate", f.rate);
    env.bridge().Answer("getScale", f.scale);
    env.bridge().Answer("getLocalCurrency", f.local);
}

struct Cache {
    // Initializer lists follow this order: cash, rate, scale, local, coin, flag, country. The four
    // floats share a type, so swapped values would still compile.
    float cash, rate, scale, local;
    int coin;
    std::string flag, country;
    bool operator==(const Cache&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Cache& c) {
    // Used by gtest for failure messages. The printed order differs from the field order: coin,
    // flag and country come right after the cash.
    return os << c.cash << " " << c.coin << " " << c.flag << " " << c.country << " " << c.rate << " " << c.scale
              << " " << c.local;
}

Cache Cached() {
    // Reads through the SDK's public getters, so the comparison covers their fallbacks for missing
    // keys as well as the stored values.
    WindfallSDK* sdk = WindfallSDK::Instance();
    return {sdk->GetCash(), sdk->GetDollarCurrencyRate(), sdk->GetScale(), sdk->GetLocalCurrency(),
            sdk->GetCoin(), sdk->GetCurrencyFlag(), sdk->GetCountry()};
}

// What the getters return while nothing is cached; the currency figures fall back to 1, which
// leaves a product or quotient unchanged.
const Cache kDefaults{0, 1, 1, 1, 0, "$", "US"};

TEST(WindfallSDKTest, UserInfoRepliesUpdateOnlyWhatIsValid) {
    struct Case {
        const char* name;
        ServiceFigures served;
        std::string reply;
        Cache expected;
        bool updateSuccess;
    };
    // Each figure is judged by itself, so a bad cash value must not hold back the coin, the flag
    // or the country.
    ServiceFigures sentinelCash;
    sentinelCash.cash = "-1";
    ServiceFigures allSentinels{.cash = JavaValue(), .coin = int32_t{-7}, .flag = "-1", .country = JavaValue()};
    // A decimal comma makes the cash unreadable, and the coin arrives as text where an integer is
    // expected. Both keep their old value, while the valid flag and country are still stored.
    ServiceFigures notANumber;
    notANumber.cash = "12,5";
    notANumber.coin = JavaValue("300");
    // Rate, scale and local currency stay at 1 in every case although the bridge serves 0.9, 2 and
    // 0.5, because this reply does not read them. The last column can be false after a "1" reply:
    // one invalid figure is enough, though the callbacks are still told true.
    const Case cases[] = {
        {"valid figures, country upper-cased", {}, "1", {12.5f, 1, 1, 1, 300, "€", "DE"}, true},
        {"cash sentinel keeps the cash, the rest moves", sentinelCash, "1", {0, 1, 1, 1, 300, "€", "DE"}, false},
        {"sentinels everywhere change nothing", allSentinels, "1", kDefaults, false},
        {"figures that are no numbers change nothing", notANumber, "1", {0, 1, 1, 1, 0, "€", "DE"}, false},
        {"a failed reply changes nothing", {}, "0", kDefaults, false},
        {"an empty reply changes nothing", {}, "", kDefaults, false},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        Serve(env, c.served);
        WindfallSDK* sdk = WindfallSDK::Instance();
        std::vector<bool> oneShot, standing;
        // The listener is set once and hears both replies; the callback given to UpdateUserInfo
        // belongs to that request and hears only the first.
        sdk->SetUpdateUserStaticAction([&](bool ok) { standing.push_back(ok); });
        sdk->UpdateUserInfo([&](bool ok) { oneShot.push_back(ok); });
        sdk->OnUpdateUserInfoFinish(c.reply);
        sdk->OnUpdateUserInfoFinish(c.reply);  // the one-shot is gone, the listener stays
        EXPECT_EQ(Cached(), c.expected) << c.name;
        EXPECT_EQ(sdk->IsUpdateSuccess(), c.updateSuccess) << c.name;
        EXPECT_EQ(oneShot, std::vector<bool>{c.reply == "1"}) << c.name;
        // Parentheses make this two copies of the flag, one for each reply; braces would list two
        // separate values.
        EXPECT_EQ(standing, std::vector<bool>(2, c.reply == "1")) << c.name;
    }
}

TEST(WindfallSDKTest, CurrencyRepliesStoreOnlyPositiveFigures) {
    ServicesTestEnvironment env;
    ServiceFigures f;
    Serve(env, f);
    WindfallSDK* sdk = WindfallSDK::Instance();
    sdk->OnUpdateCurrencyInfoFinish("1");
    // Cash, coin, flag and country keep their defaults although they are served too: this reply
    // moves only the three currency figures.
    EXPECT_EQ(Cached(), (Cache{0, 0.9f, 2, 0.5f, 0, "$", "US"}));
    EXPECT_TRUE(sdk->bUpdateRateSuccess);

    // Zero and negative figures are refused one by one, so 0.9 and 2 survive while the valid 4
    // replaces 0.5.
    f.rate = "0";
    f.scale = "-1";
    f.local = "4";
    Serve(env, f);
    sdk->OnUpdateCurrencyInfoFinish("1");
    EXPECT_EQ(Cached(), (Cache{0, 0.9f, 2, 4, 0, "$", "US"}));

    f.local = "8";
    Serve(env, f);
    // A failed reply must not read the getters at all: the 8 now on offer is ignored and the 4
    // stays.
    sdk->OnUpdateCurrencyInfoFinish("0");
    EXPECT_EQ(Cached().local, 4);
}

TEST(WindfallSDKTest, ASecondRequestReplacesTheOneShotCallback) {
    ServicesTestEnvironment env;
    WindfallSDK* sdk = WindfallSDK::Instance();
    int first = 0, standing = 0;
    sdk->SetUpdateUserStaticAction([&](bool) { ++standing; });
    sdk->UpdateUserInfo([&](bool) { ++first; });
    // A request without a callback still takes the place of the pending one, so the first callback
    // never runs, even though both requests are answered and the listener hears two replies.
    sdk->UpdateUserInfo(nullptr);
    env.Run(1);  // the sandbox answers both requests
    EXPECT_EQ(first, 0);
    EXPECT_EQ(standing, 2);
    // The class and method names tell the Java side where to deliver the reply.
    EXPECT_EQ(env.bridge().CallsOf("UpdateUserInfo")[0].args,
              (std::vector<JavaValue>{"WindfallSDK", "OnUpdateUserInfoFinish"}));
}

TEST(WindfallSDKTest, EventRepliesParse) {
    struct Case {
        std::string reply;
        std::optional<Reward> reward;  // empty: a failure
        bool logged;                   // an unreadable reply is logged
    };
    // The second field is the reward type and has to be a number; the third is kept as text, and
    // further fields are ignored. "0" is the service's plain failure and is not logged, whereas
    // too few fields, an empty reply or the type "cash" count as unreadable.
    const Case cases[] = {
        {"12,4,0.25", Reward{.RewardType = 4, .RewardContent = "0.25"}, false},
        {"31,5,1000,extra", Reward{.RewardType = 5, .RewardContent = "1000"}, false},
        {"0", std::nullopt, false},
        {"12,4", std::nullopt, true},
        {"", std::nullopt, true},
        {"12,cash,0.25", std::nullopt, true},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        WindfallSDK* sdk = WindfallSDK::Instance();
        std::vector<std::pair<bool, std::optional<Reward>>> got;
        sdk->OnLaunchEventFinishAction = [&](bool ok, const std::optional<Reward>& r) { got.push_back({ok, r}); };
        sdk->OnLaunchEventFinish(c.reply);
        sdk->OnLaunchEventFinish(c.reply);  // the callback stays stored
        // Stops before got[0] is read; the later ASSERT likewise guards the dereference of the
        // optional.
        ASSERT_EQ(got.size(), 2u) << c.reply;
        EXPECT_EQ(got[0].first, c.reward.has_value()) << c.reply;
        ASSERT_EQ(got[0].second.has_value(), c.reward.has_value()) << c.reply;
        if (c.reward) {
            EXPECT_EQ(got[0].second->RewardType, c.reward->RewardType);
            EXPECT_EQ(got[0].second->RewardContent, c.reward->RewardContent);
        }
        EXPECT_EQ(env.logs().Contains(engine::LogLevel::Warning, "unreadable"), c.logged) << c.reply;
    }
}

TEST(WindfallSDKTest, LaunchEventReportsStatisticsThenTheEvent) {
    ServicesTestEnvironment env;
    WindfallSDK::Instance()->LaunchEvent(7, nullptr);
    // The order matters here: the statistics call goes out before the event it belongs to.
    EXPECT_EQ(env.bridge().Methods(), (std::vector<std::string>{"uploadWindfallStatistics", "launchEvent"}));
    EXPECT_EQ(env.bridge().calls()[0].args, (std::vector<JavaValue>{int32_t{1}, "", "", "", ""}));
    EXPECT_EQ(env.bridge().calls()[1].args,
              (std::vector<JavaValue>{int32_t{7}, "WindfallSDK", "OnLaunchEventFinish"}));
}

TEST(WindfallSDKTest, GoodsListsFillTheSetsByRedeemWay) {
    ServicesTestEnvironment env;
    WindfallSDK* sdk = WindfallSDK::Instance();
    env.bridge().Answer("isGoodsInfoValid", JavaValue(true));
    // Commas separate the records and bars their nine fields, so a comma inside a text travels as
    // "[comma]" and is restored to give "A,B". The first record ends in redeem way 2 and lands in
    // the cash set; the second ends in 7, which matches no set, and is left out without failing
    // the list.
    env.bridge().Answer("getGoodsInfo", JavaValue("1|2|Card|img1|$5|500|A[comma]B|3|2,2|1|Bag|img2|$1|100|x|1|7"));
    std::vector<bool> results;
    sdk->OnUpdateGoodsInfoFinishAction = [&](bool ok) { results.push_back(ok); };
    sdk->OnUpdateGoodsInfoFinish("1");
    const WindfallSDK::Goods card{.Id = 1, .Type = 2, .Name = "Card", .Image = "img1", .Price = "$5",
                                  .PointPrice = 500, .Des = "A,B", .Stock = 3, .RedeemWay = 2};
    EXPECT_EQ(sdk->GoodsRedeemByCash, std::vector<WindfallSDK::Goods>{card});
    EXPECT_TRUE(sdk->GoodsRedeemByToken.empty());
    EXPECT_TRUE(sdk->GoodsRedeemByCashAndToken.empty());
    // Returns a pointer to the set itself, not to a copy, and null for a way that has no set.
    EXPECT_EQ(sdk->GetGoodsInfo(2), &sdk->GoodsRedeemByCash);
    EXPECT_EQ(sdk->GetGoodsInfo(5), nullptr);

    // Unreadable lists fail and leave the sets as they were.
    for (const char* text : {"1|2|Card|img1|$5|500|A|3", "1|2|Card|img1|$5|lots|A|3|2"}) {
        // The first text has eight fields, lacking the redeem way; the second has "lots" where the
        // point price must be a number. Parsing has to succeed as a whole before the sets are
        // replaced, which is why the card survives both.
        env.bridge().Answer("getGoodsInfo", JavaValue(text));
        sdk->OnUpdateGoodsInfoFinish("1");
        EXPECT_EQ(sdk->GoodsRedeemByCash, std::vector<WindfallSDK::Goods>{card}) << text;
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));

    // An empty text is a shop with nothing in it: success, every set empty.
    env.bridge().Answer("getGoodsInfo", JavaValue(""));
    sdk->OnUpdateGoodsInfoFinish("1");
    EXPECT_EQ(results.back(), true);
    EXPECT_TRUE(sdk->GoodsRedeemByCash.empty());
    EXPECT_TRUE(sdk->GoodsRedeemByToken.empty());
    EXPECT_TRUE(sdk->GoodsRedeemByCashAndToken.empty());
    std::string error;
    // An empty list is a result, distinct from the failure that the next line expects.
    EXPECT_EQ(WindfallSDK::ParseGoodsInfo("", &error), std::vector<WindfallSDK::Goods>{});
    EXPECT_FALSE(WindfallSDK::ParseGoodsInfo(",", &error)) << "two empty records are no list";
}

TEST(WindfallSDKTest, TheExitNotificationRunsItsCallbackOnce) {
    ServicesTestEnvironment env;
    WindfallSDK* sdk = WindfallSDK::Instance();
    int exits = 0;
    sdk->OnWindfallExit = [&] { ++exits; };
    sdk->OnReceiveWindfallNotification("SomethingElse");
    sdk->OnReceiveWindfallNotification("CSGiftExitNotificationName");
    // Running the callback also clears it, so the repeated notification finds nothing to call; an
    // unknown name neither runs nor clears it.
    sdk->OnReceiveWindfallNotification("CSGiftExitNotificationName");
    EXPECT_EQ(exits, 1);
}

TEST(WindfallSDKTest, TheFirstRefreshFollowsInitAndFocusRefreshesWhenReady) {
    ServicesTestEnvironment env;
    CompanySDKInterfacesWindfall::Android::Init("526", "518", 598, 3, "k", "s", false, false, "k", "s");
    EXPECT_TRUE(CompanySDKInterfacesWindfall::Android::DidInit);
    // The first refresh comes between 0.05 s and 0.15 s after Init, so it must be absent after
    // this run and present after the next.
    env.Run(0.05);
    EXPECT_TRUE(env.bridge().CallsOf("UpdateUserInfo").empty());
    env.Run(0.1);
    EXPECT_EQ(env.bridge().CallsOf("UpdateUserInfo").size(), 1u);
    EXPECT_EQ(env.bridge().CallsOf("updateCurrencyInfo").size(), 1u);
    env.Run(1);
    EXPECT_FLOAT_EQ(WindfallSDK::Instance()->GetCash(), 0);  // the sandbox's fresh balance
    EXPECT_TRUE(WindfallSDK::Instance()->IsUpdateSuccess());

    // No frames run between the focus change and the check, so the request has to go out within
    // the call itself. With the service not ready the count stays at 2.
    env.runtime().SetApplicationFocus(true);
    EXPECT_EQ(env.bridge().CallsOf("UpdateUserInfo").size(), 2u);
    env.sandbox().settings().ready = false;
    env.runtime().SetApplicationFocus(true);
    EXPECT_EQ(env.bridge().CallsOf("UpdateUserInfo").size(), 2u);
}

// ---- conversions --------------------------------------------------------------------------

TEST(WindfallHelperTest, ConvertsTheCachedFigures) {
    struct Case {
        const char* cash;  // null: nothing cached
        const char* rate;
        float dollars, restGold;
    };
    // Dollars are cash divided by rate, and the rest is 8 minus the dollars: 70 / 7 = 10 leaves
    // -2, so the rest is not held at zero. A missing rate counts as 1, which turns a cash of 4
    // into 4 dollars.
    const Case cases[] = {
        {nullptr, nullptr, 0, 8},
        {"70", "7", 10, -2},
        {"4", nullptr, 4, 4},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        if (c.cash) env.settings().SetString(WindfallSDK::KeyLocalWindfallCash, c.cash);
        if (c.rate) env.settings().SetString(WindfallSDK::KeyLocalWindfallDollarCurrencyRate, c.rate);
        EXPECT_FLOAT_EQ(WindfallHelper::GetMyMoneyUS(), c.dollars);
        EXPECT_FLOAT_EQ(WindfallHelper::GetRestGold(), c.restGold);
    }
    ServicesTestEnvironment env;
    EXPECT_EQ(WindfallHelper::GetMoneyFlag(), "$");
    EXPECT_FLOAT_EQ(WindfallHelper::GetLocalMoney(3), 3);
    env.settings().SetString(WindfallSDK::KeyLocalWindfallLocalCurrency, "2.5");
    // Local money is the amount times the cached figure, 3 * 2.5; with nothing cached the factor
    // is 1.
    EXPECT_FLOAT_EQ(WindfallHelper::GetLocalMoney(3), 7.5f);
    EXPECT_EQ(WindfallHelper::f.at("CN").m_Flag, "￥");
}

// A cached figure the replies never store reads as absent: no division by a
// rate of 0, no negative or endless dollars.
TEST(WindfallHelperTest, ACachedFigureThatIsNoPositiveFiniteNumberReadsAsAbsent) {
    struct Case {
        const char* cash;
        const char* rate;
        float dollars;
    };
    // With a refused rate the divisor is 1, so a cash of 7 stays 7; a refused cash gives 0.
    // "1e-46" is positive as written but lies below the smallest float, so it cannot serve as a
    // divisor either.
    const Case cases[] = {
        {"7", "0", 7},   {"7", "-2", 7},  {"7", "nan", 7}, {"7", "inf", 7}, {"7", "1e-46", 7},
        {"-5", "1", 0},  {"inf", "1", 0}, {"14", "2", 7},
    };
    for (const Case& c : cases) {
        ServicesTestEnvironment env;
        env.settings().SetString(WindfallSDK::KeyLocalWindfallCash, c.cash);
        env.settings().SetString(WindfallSDK::KeyLocalWindfallDollarCurrencyRate, c.rate);
        // The same text goes under all three currency keys, so one expected value below serves
        // both getters: 2 for the single valid "2", otherwise 1.
        env.settings().SetString(WindfallSDK::KeyLocalWindfallLocalCurrency, c.rate);
        env.settings().SetString(WindfallSDK::KeyLocalWindfallScale, c.rate);
        EXPECT_FLOAT_EQ(WindfallHelper::GetMyMoneyUS(), c.dollars) << c.cash << " / " << c.rate;
        const float rate = std::string(c.rate) == "2" ? 2 : 1;
        EXPECT_FLOAT_EQ(WindfallHelper::GetMoneyK(), rate) << c.rate;
        EXPECT_FLOAT_EQ(WindfallSDK::Instance()->GetScale(), rate) << c.rate;
    }
}

// Whole tenths from whole cents: every amount from $0 to $5 in steps of a
// tenth gives its own count of tenths, in dollars or in a currency at 7 a
// dollar; the fraction of a tenth is truncated toward zero.
TEST(WindfallHelperTest, TenthsOfADollarCountFromWholeCents) {
    for (int tenths = 0; tenths <= 50; ++tenths) {
        // Many tenths have no exact float and may sit a hair below their value, so truncating
        // without first settling on whole cents could lose one. With 9 cents added, 0.3 becomes 39
        // cents and still counts 3 tenths.
        const float dollars = static_cast<float>(tenths) / 10;
        EXPECT_EQ(WindfallHelper::TenthsOfDollar(dollars), tenths) << dollars;
        EXPECT_EQ(WindfallHelper::TenthsOfDollar(dollars * 7 / 7), tenths) << dollars;
        EXPECT_EQ(WindfallHelper::TenthsOfDollar(dollars + 0.09f), tenths) << dollars << " and 9 cents";
    }
    // -75 cents give -7, where rounding down would give -8.
    EXPECT_EQ(WindfallHelper::TenthsOfDollar(-0.75f), -7);
    // Huge amounts stop at a cap instead of overflowing: 9e17 tenths are 9e18 cents, just under
    // the 64-bit limit of about 9.22e18.
    EXPECT_EQ(WindfallHelper::TenthsOfDollar(3e38f), 900'000'000'000'000'000);
}

TEST(WindfallHelperTest, RandomInListTakesTheElementOut) {
    ServicesTestEnvironment env;
    std::vector<int> one{42};
    EXPECT_EQ(WindfallHelper::GetRandomInList(one), 42);
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(WindfallHelper::GetRandomInList(one), 0);  // empty: nothing to take, logged
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Error, "GetRandomInList"));

    // The loop ends only because each call removes an element. The order drawn is random, so the
    // result is sorted before comparing; equality then shows that each value came out exactly
    // once.
    std::vector<int> list{1, 2, 5, 6};
    std::vector<int> taken;
    while (!list.empty()) taken.push_back(WindfallHelper::GetRandomInList(list));
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 5, 6}));
}

TEST(WindfallHelperTest, TheDailyCashWarningAndRewardUse) {
    ServicesTestEnvironment env;
    // The table has to be written before DataMgr::Init loads it, and PropCtrl sets up its data
    // after that.
    env.WriteTable("DaruDeze_Windfall", ServicesTestEnvironment::PoolTable(1, 18, 1, "0.25"));  // 5 a day
    CoinCtrl::Init();
    ASSERT_EQ(DataMgr::Init(), "");
    PropCtrl::InitData();
    struct Case {
        const char* name;
        std::vector<int> active;
        int grantedToday3;  // today's grants of reward ID 3
        bool warning, canUse3, canUse4;
    };
    // The warning shows when no active pool among the first five has a use left today. Reward 3
    // with 4 of 5 grants used still has one; at 5 it has none. Reward 4 is never active, so it can
    // never be used.
    const Case cases[] = {
        {"nothing active", {}, 0, true, false, false},
        {"one pool with one use left", {3}, 4, false, true, false},
        {"that pool used up", {3}, 5, true, false, false},
        {"a pool past the first five does not count", {6}, 0, true, false, false},
    };
    for (const Case& c : cases) {
        // These are statics that carry over from one case to the next, so each case sets the
        // active list and resets all 18 counters.
        PropCtrl::s_ActiveRewardPool = c.active;
        PropCtrl::s_TodayRewardPoolCount.assign(18, 0);
        // Counters are indexed from 0 and reward IDs from 1, so ID 3 sits at index 2.
        PropCtrl::s_TodayRewardPoolCount[2] = c.grantedToday3;
        EXPECT_EQ(WindfallHelper::IsShowWarning(), c.warning) << c.name;
        EXPECT_EQ(WindfallHelper::IsRewardIDCanUse(3), c.canUse3) << c.name;
        EXPECT_EQ(WindfallHelper::IsRewardIDCanUse(4), c.canUse4) << c.name;
    }
}

}  // namespace
