/*
 * Plays a cash-reward service behind a Java bridge: Register binds method names to handlers that
 * answer from this object, and the outcome of a request goes out later through Reply as an engine
 * message. Balances live in a settings store of their own, committed at each change, while article
 * stock and the loaded flags live in memory. User and currency getters give -1 until their update
 * call has succeeded, so a caller updates first and reads afterwards. Rewards come from two JSON
 * tables, read when an event first needs one.
 */
#include "sandbox/CashServiceSandbox.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/SqliteSettingsStore.h"
#include "sandbox/ReplyQueue.h"
#include "sandbox/SandboxJavaBridge.h"
#include "sandbox/SandboxOverlay.h"
#include "sandbox/SandboxSettings.h"

namespace sandbox {

namespace {

using T = platform::JavaValue::Type;
using Args = SandboxJavaBridge::Args;
using platform::JavaValue;

// Store keys of the service's own file.
constexpr const char* kCashKey = "cash";  // decimal text, the player's currency
constexpr const char* kCoinKey = "coin";
constexpr const char* kGrantedKey = "granted_events";  // events that granted a reward, ever

// Redemption cost types, as the bridge numbers them.
constexpr int kCostCash = 1;
constexpr int kCostToken = 2;

// Without a format argument to_chars writes the shortest text that reads back as the same double,
// independent of the locale, so a balance survives storing and parsing unchanged. Such text has at
// most 24 characters and fits the buffer.
std::string Decimal(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A float needs its own overload: 0.1f prints as 0.1 here, but widened to double it would print as
// 0.10000000149011612.
std::string Decimal(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole text must be one finite number. Empty text, "5 usd", a leading space, "inf" and "nan"
// all give nullopt.
std::optional<double> ParseDouble(const std::string& text) {
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Kept in 64 bits so that a sum of coins can be compared with the limit before it is narrowed to
// int.
constexpr int64_t kMaxCoin = std::numeric_limits<int32_t>::max();

// A reward the service can credit: cash a finite amount of 0 or more, coins
// a count that fits the coin balance.
bool Creditable(const CashServiceSandbox::Reward& reward) {
    const std::optional<double> value = ParseDouble(reward.value);
    if (!value || *value < 0) return false;
    // Type 4 is cash and has no upper limit here. Coins are rounded with llround when credited, so
    // 2147483647.4 still fits, while 2147483647.5 would round up past the limit; hence the strict
    // comparison with the half added.
    return reward.type == 4 || *value < static_cast<double>(kMaxCoin) + 0.5;
}

// The articles of the sandbox shop.
std::vector<CashServiceSandbox::Article> DefaultArticles() {
    // As Redeem reads it, redeemWay 1 takes coins (pointPrice), 2 takes cash (cashPrice times the
    // dollar rate) and 0 takes either. Article 3 thus costs 10000 coins or 1 dollar. The price
    // text is for display and plays no part in the payment.
    return {
        {.id = 1, .type = 1, .name = "Gift card 5", .image = "gift_card_5", .price = "5", .pointPrice = 50000,
         .description = "A gift card, 5 dollars", .stock = 10, .redeemWay = 1, .cashPrice = 5},
        {.id = 2, .type = 2, .name = "Cash out 10", .image = "cash_out_10", .price = "10", .pointPrice = 0,
         .description = "10 dollars, paid to your account", .stock = 99, .redeemWay = 2, .cashPrice = 10},
        {.id = 3, .type = 1, .name = "Gift card 1", .image = "gift_card_1", .price = "1", .pointPrice = 10000,
         .description = "A gift card, 1 dollar, coins or cash", .stock = 5, .redeemWay = 0, .cashPrice = 1},
    };
}

}  // namespace

// Opens the service's own file in the data directory; a StoreError from Open passes on to the
// caller.
CashServiceSandbox::CashServiceSandbox(SandboxSettings& settings, ReplyQueue& replies,
                                       const std::filesystem::path& dataDir, const platform::Resources& resources)
    : CashServiceSandbox(settings, replies, platform::SqliteSettingsStore::Open(dataDir / kFileName), resources) {}

// Takes ownership of the store. The settings, the reply queue and the resources stay with the
// caller.
CashServiceSandbox::CashServiceSandbox(SandboxSettings& settings, ReplyQueue& replies,
                                       std::unique_ptr<platform::SettingsStore> store,
                                       const platform::Resources& resources)
    : settings_(settings), replies_(replies), resources_(resources), store_(std::move(store)), articles_(DefaultArticles()) {}

CashServiceSandbox::~CashServiceSandbox() = default;

// An absent or unreadable balance counts as 0.
double CashServiceSandbox::cash() const {
    return ParseDouble(store_->GetString(kCashKey, "0")).value_or(0);
}

int CashServiceSandbox::coin() const { return store_->GetInt(kCoinKey, 0); }

int CashServiceSandbox::grantedEvents() const { return store_->GetInt(kGrantedKey, 0); }

// The two balances are new totals, while grants is added to the stored count: a reward passes 1, a
// redemption 0. A failed commit is logged and not reported to the caller.
void CashServiceSandbox::SetBalance(double cash, int coin, int grants) {
    store_->SetString(kCashKey, Decimal(cash));
    store_->SetInt(kCoinKey, coin);
    store_->SetInt(kGrantedKey, grantedEvents() + grants);
    // The service keeps its books at once, whatever the game's frame does.
    if (!store_->Commit())
        engine::Debug::LogError("sandbox cash service: cannot save " + store_->location() + ": " + store_->commitError());
}

// Going offline makes requests fail but does not change isSDKReady, which leaves the online
// setting out.
bool CashServiceSandbox::Available() const { return initialised_ && settings_.online && settings_.ready; }

// The strings are copied into the closure because the reply runs after the handler's arguments are
// gone.
void CashServiceSandbox::Reply(const std::string& object, const std::string& method, const std::string& payload) {
    replies_.Post(settings_.replyDelay, [object, method, payload] { engine::SendMessage(object, method, payload); });
}

// The first default article becomes "1|1|Gift card 5|gift_card_5|5|50000|A gift card[comma] 5
// dollars|10|1". The field order is what the reader depends on; cashPrice is not sent.
std::string CashServiceSandbox::GoodsText(const std::vector<Article>& articles) {
    // Records are separated by ",", fields by "|"; a "," inside a text is
    // written "[comma]".
    auto escape = [](const std::string& text) {
        std::string out;
        for (char c : text) out += c == ',' ? std::string("[comma]") : std::string(1, c);
        return out;
    };
    std::string text;
    for (const Article& a : articles) {
        if (!text.empty()) text += ",";
        text += std::to_string(a.id) + "|" + std::to_string(a.type) + "|" + escape(a.name) + "|" + escape(a.image) +
                "|" + escape(a.price) + "|" + std::to_string(a.pointPrice) + "|" + escape(a.description) + "|" +
                std::to_string(a.stock) + "|" + std::to_string(a.redeemWay);
    }
    return text;
}

void CashServiceSandbox::LoadTables() {
    if (tablesLoaded_) return;
    // Set before reading, so a missing or damaged table is warned about once and not tried again
    // at the next event.
    tablesLoaded_ = true;
    struct Table {
        const char* path;
        int firstId, lastId;
    };
    // The id ranges do not overlap, and rows outside their table's range are dropped below, so one
    // table cannot supply a reward for the other's events. A table that fails to load leaves the
    // other usable.
    for (const Table& table : {Table{"JsonFile/DaruDeze_Windfall", 1, 18}, Table{"JsonFile/DaruDeze_LuckyDraw", 19, 59}}) {
        std::optional<std::string> text = resources_.LoadText(table.path);
        if (!text) {
            engine::Debug::LogWarning(std::string("sandbox cash service: no table ") + table.path);
            continue;
        }
        platform::JsonParseError error;
        std::optional<platform::JsonValue> rows = platform::ParseJson(*text, &error);
        if (!rows || !rows->IsArray()) {
            engine::Debug::LogWarning(std::string("sandbox cash service: ") + table.path + ": " +
                                      (rows ? "not an array" : error.Text()));
            continue;
        }
        for (size_t i = 0; i < rows->Size(); ++i) {
            platform::JsonValue row = (*rows)[i];
            auto id = row.Get("id"), type = row.Get("reward_type"), value = row.Get("value");
            // A row without one of the three fields, or with one of the wrong type, is skipped
            // without a warning.
            if (!id || !type || !value || !id->AsInt() || !type->AsInt() || !value->AsFloat()) continue;
            const int eventId = id->AsInt().value_or(0);
            if (eventId < table.firstId || eventId > table.lastId) continue;
            // The table's reward_type 1 becomes the service's type 4, cash; other types become 5,
            // coins. The value stays text because LaunchEvent sends it back in its reply.
            Reward reward{.type = type->AsInt().value_or(0) == 1 ? 4 : 5, .value = value->Text()};
            // Checking here means LaunchEvent can parse and round the value without handling a bad
            // one.
            if (!Creditable(reward)) {
                engine::Debug::LogWarning(std::string("sandbox cash service: ") + table.path + ": row " +
                                          std::to_string(i + 1) + ": value " + reward.value +
                                          (reward.type == 4 ? " is not an amount of 0 or more"
                                                            : " is not a coin count from 0 to 2147483647"));
                continue;
            }
            rewards_.emplace_back(eventId, std::move(reward));
        }
    }
}

std::optional<CashServiceSandbox::Reward> CashServiceSandbox::RewardFor(int eventId) {
    LoadTables();
    // The first row with the id wins; a later duplicate has no effect.
    for (const auto& [id, reward] : rewards_)
        if (id == eventId) return reward;
    return std::nullopt;
}

// Sends one reply on each path: "0" when nothing was granted, otherwise event id, reward type and
// value. The balance is saved before the reply is queued, so the receiver can read the new total.
void CashServiceSandbox::LaunchEvent(int eventId, const std::string& object, const std::string& method) {
    if (!Available()) return Reply(object, method, "0");
    // A set number of requests is refused on purpose. A request made while the service is
    // unavailable does not use one up, and a refused one credits nothing.
    if (zeroReplies_ > 0) {
        --zeroReplies_;
        return Reply(object, method, "0");
    }
    std::optional<Reward> reward = RewardFor(eventId);
    if (!reward) {
        engine::Debug::LogWarning("sandbox cash service: no reward for event " + std::to_string(eventId));
        return Reply(object, method, "0");
    }
    const double value = ParseDouble(reward->value).value_or(0);
    // Cash values are in dollars and are credited in the player's currency: 0.5 at a rate of 20
    // adds 10. Coins are added in 64 bits and capped, so 2147483600 plus 100 gives 2147483647
    // instead of overflowing.
    if (reward->type == 4)
        SetBalance(cash() + value * settings_.dollarRate, coin(), 1);
    else
        SetBalance(cash(), static_cast<int>(std::min<int64_t>(int64_t{coin()} + std::llround(value), kMaxCoin)), 1);
    // The value goes out as the table gives it, before the dollar rate: event 3 with 0.5 in cash
    // replies "3,4,0.5".
    Reply(object, method, std::to_string(eventId) + "," + std::to_string(reward->type) + "," + reward->value);
}

// Takes the payment and one item of stock together, or changes nothing and returns false. The
// payment is saved, while stock starts again from the default articles with a new object.
bool CashServiceSandbox::Redeem(int goodId, int costType) {
    for (Article& a : articles_) {
        if (a.id != goodId) continue;
        if (a.stock <= 0) return false;
        // The cost type must suit the article as well as the balance. The small tolerance in the
        // cash test absorbs binary rounding: ten credits of 0.1 add up to 0.9999999999999999,
        // which still pays a price of 1.
        if (costType == kCostToken && (a.redeemWay == 1 || a.redeemWay == 0) && coin() >= a.pointPrice) {
            SetBalance(cash(), coin() - a.pointPrice, 0);
        } else if (costType == kCostCash && (a.redeemWay == 2 || a.redeemWay == 0) &&
                   cash() + 1e-9 >= a.cashPrice * settings_.dollarRate) {
            SetBalance(cash() - a.cashPrice * settings_.dollarRate, coin(), 0);
        } else {
            return false;
        }
        --a.stock;
        return true;
    }
    return false;
}

void CashServiceSandbox::OpenPage(const std::string& title) {
    // With no runtime there is no page, and so no exit notification either.
    if (!engine::Runtime::HasCurrent()) return;
    SandboxOverlay* page = SandboxOverlay::Show(
        {.name = "SandboxCashServicePage",
         .title = title,
         .body = "Cash " + settings_.currencyFlag + Decimal(cash()) + "    Coins " + std::to_string(coin())});
    // The body text above is fixed when the page opens. Closing goes through Reply, so the
    // notification arrives after the usual reply delay.
    page->onClose = [this] { Reply("WindfallSDK", "OnReceiveWindfallNotification", kExitNotification); };
}

// The handlers capture this object, so it must live as long as the bridge can call them. They read
// arguments by position, so a change to a type list has to be matched in its handler.
void CashServiceSandbox::Register(SandboxJavaBridge& bridge) {
    // The result of handlers that have no value to return.
    const JavaValue none;
    bridge.Define(kClass, "init",
                  {T::String, T::String, T::Int, T::Int, T::String, T::String, T::Bool, T::Bool, T::String, T::String},
                  [this, none](const Args&) {
                      initialised_ = true;
                      return none;
                  });
    bridge.Define(kClass, "isSDKReady", {}, [this](const Args&) { return JavaValue(initialised_ && settings_.ready); });
    bridge.Define(kClass, "openDetail", {}, [this, none](const Args&) {
        OpenPage("Cash-reward service: your rewards");
        return none;
    });
    bridge.Define(kClass, "openGiftCard", {}, [this, none](const Args&) {
        OpenPage("Cash-reward service: gift cards");
        return none;
    });
    bridge.Define(kClass, "openCashOut", {}, [this, none](const Args&) {
        OpenPage("Cash-reward service: cash out");
        return none;
    });
    bridge.Define(kClass, "showSlot", {T::Int}, [](const Args&) { return JavaValue(false); });

    // User info.
    bridge.Define(kClass, "UpdateUserInfo", {T::String, T::String}, [this, none](const Args& a) {
        // Availability is read once so that the flag and the reply agree. A later failed update
        // leaves the flag set, and values already readable stay so.
        const bool ok = Available();
        if (ok) userInfoLoaded_ = true;
        Reply(a[0].AsString(), a[1].AsString(), ok ? "1" : "0");
        return none;
    });
    // The balance is read at the call, so a reward or redemption shows without another update.
    bridge.Define(kClass, "GetCash", {},
                  [this](const Args&) { return JavaValue(userInfoLoaded_ ? Decimal(cash()) : std::string("-1")); });
    bridge.Define(kClass, "GetCoin", {},
                  [this](const Args&) { return JavaValue(static_cast<int32_t>(userInfoLoaded_ ? coin() : -1)); });
    bridge.Define(kClass, "GetCurrencyFlag", {}, [this](const Args&) {
        return JavaValue(userInfoLoaded_ ? settings_.currencyFlag : std::string("-1"));
    });
    bridge.Define(kClass, "getCountry", {}, [this](const Args&) {
        return JavaValue(userInfoLoaded_ ? settings_.country : std::string("-1"));
    });

    // Currency.
    bridge.Define(kClass, "updateCurrencyInfo", {T::String, T::String}, [this, none](const Args& a) {
        const bool ok = Available();
        if (ok) currencyLoaded_ = true;
        Reply(a[0].AsString(), a[1].AsString(), ok ? "1" : "0");
        return none;
    });
    // Builds a getter for one float setting from a pointer to the member. The setting is read at
    // each call, and its type picks the float overload of Decimal.
    auto figure = [this](float SandboxSettings::*field) {
        return [this, field](const Args&) {
            return JavaValue(currencyLoaded_ ? Decimal(settings_.*field) : std::string("-1"));
        };
    };
    bridge.Define(kClass, "getDollarCurrencyRate", {}, figure(&SandboxSettings::dollarRate));
    bridge.Define(kClass, "getScale", {}, figure(&SandboxSettings::scale));
    bridge.Define(kClass, "getLocalCurrency", {}, figure(&SandboxSettings::localCurrency));

    // Events.
    bridge.Define(kClass, "launchEvent", {T::Int, T::String, T::String}, [this, none](const Args& a) {
        LaunchEvent(a[0].AsInt(), a[1].AsString(), a[2].AsString());
        return none;
    });
    // The uploaded values are dropped; just the number of calls is kept.
    bridge.Define(kClass, "uploadWindfallStatistics", {T::Int, T::String, T::String, T::String, T::String},
                  [this, none](const Args&) {
                      ++statisticsUploads_;
                      return none;
                  });

    // Shop.
    bridge.Define(kClass, "updateGoodsInfo", {T::String, T::String}, [this, none](const Args& a) {
        const bool ok = Available();
        if (ok) goodsLoaded_ = true;
        Reply(a[0].AsString(), a[1].AsString(), ok ? "1" : "0");
        return none;
    });
    bridge.Define(kClass, "isGoodsInfoValid", {}, [this](const Args&) { return JavaValue(goodsLoaded_); });
    // Answers before updateGoodsInfo too, so a caller checks isGoodsInfoValid first. The text is
    // built anew at each call and shows the stock left after redemptions.
    bridge.Define(kClass, "getGoodsInfo", {}, [this](const Args&) { return JavaValue(GoodsText(articles_)); });
    // The pay account is the player's; it is used for nothing here and never logged.
    bridge.Define(kClass, "Redeem", {T::String, T::String, T::Int, T::Int, T::String, T::Int},
                  [this, none](const Args& a) {
                      // Arguments 2 and 3 are the article id and the cost type. Redeem comes
                      // second in the test, so an unavailable service spends nothing.
                      const bool ok = Available() && Redeem(a[2].AsInt(), a[3].AsInt());
                      Reply(a[0].AsString(), a[1].AsString(), ok ? "1" : "0");
                      return none;
                  });
    bridge.Define(kClass, "updateGoodsRecovery", {T::String, T::String}, [this, none](const Args& a) {
        const bool ok = Available();
        if (ok) recoveryLoaded_ = true;
        Reply(a[0].AsString(), a[1].AsString(), ok ? "1" : "0");
        return none;
    });
    bridge.Define(kClass, "isGoodsRecoveryValid", {}, [this](const Args&) { return JavaValue(recoveryLoaded_); });
    // The answer is fixed, whether or not the recovery update has succeeded.
    bridge.Define(kClass, "getGoodsRecovery", {}, [](const Args&) { return JavaValue("0"); });
}

}  // namespace sandbox
