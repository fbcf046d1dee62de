/*
 * Sends requests to the cash service through CompanySDKInterfacesWindfall and caches what comes
 * back. An update, launch or redeem request stores its callback, then passes this object's name
 * and a message name; the reply arrives as that message, which the constructor has bound to a
 * handler. The handler writes new figures to the settings store or fills the goods lists, and then
 * runs the callback. Each such kind of request has one callback slot, so a newer request replaces
 * the callback of an older one. The cash and currency getters read only the settings store.
 */
#include "services/WindfallSDK.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include "common/Log.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PersistentInstance.h"
#include "platform/Platform.h"
#include "services/CompanySDKInterfacesWindfall.h"

namespace {

// Writes the shortest text that reads back as the same float, whatever the locale: 6.87f becomes
// "6.87". to_chars adds no terminator, so the length comes from r.ptr.
std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A stored float text, or `defaultValue` when the key is absent or holds no
// number, or one below `least` (a figure the replies never store: the store
// was damaged, or written by another build).
float StoredFloat(const char* key, float defaultValue, float least) {
    // An absent key yields the default's own text, which is then parsed like a stored one.
    const std::string text = platform::Settings().GetString(key, FloatText(defaultValue));
    const std::optional<float> value = CompanySDKInterfacesWindfall::ParseFloat(text);
    // With least 0, a stored "-3" gives the default. A NaN would give it too, since it fails any
    // comparison.
    return value && *value >= least ? *value : defaultValue;
}

// The smallest positive float: currency figures are above 0.
constexpr float kPositive = std::numeric_limits<float>::denorm_min();

// Accepts a text only if it is one whole number from end to end. "12" and "-3" pass; an empty
// text, "12x", " 12", "+12" and a number too large for Int give nullopt.
template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
    Int value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keeps empty fields and returns at least one part: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty part. The parts are views into text, so the string behind it must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Works in one pass from left to right and does not search the inserted text again. from must not
// be empty, or start would never advance and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(text.substr(start, at - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

WindfallSDK* WindfallSDK::Instance() { return engine::PersistentInstance<WindfallSDK>("WindfallSDK"); }

WindfallSDK::WindfallSDK() {
    // These names must equal the ones the requests pass to the bridge; a reply sent under another
    // name would not reach its handler.
    OnMessage("OnUpdateUserInfoFinish", [this](const std::string& r) { OnUpdateUserInfoFinish(r); });
    OnMessage("OnUpdateCurrencyInfoFinish", [this](const std::string& r) { OnUpdateCurrencyInfoFinish(r); });
    OnMessage("OnLaunchEventFinish", [this](const std::string& r) { OnLaunchEventFinish(r); });
    OnMessage("OnUpdateGoodsInfoFinish", [this](const std::string& r) { OnUpdateGoodsInfoFinish(r); });
    OnMessage("OnRedeemFinish", [this](const std::string& r) { OnRedeemFinish(r); });
    OnMessage("OnWithdrawMoneyFinish", [this](const std::string& r) { OnWithdrawMoneyFinish(r); });
    OnMessage("OnUpdateGoodsRecoveryFinish", [this](const std::string& r) { OnUpdateGoodsRecoveryFinish(r); });
    OnMessage("OnReceiveWindfallNotification", [this](const std::string& n) { OnReceiveWindfallNotification(n); });
}

// ---- requests ----------------------------------------------------------------------

void WindfallSDK::Init() { StartSequence(DelayedFirstUpdate()); }

engine::Sequence WindfallSDK::DelayedFirstUpdate() {
    co_await engine::Wait(0.1);
    // Both requests go out without a callback; their handlers still fill the cache and tell the
    // lasting listener through InvokeStatic.
    UpdateUserInfo(nullptr);
    UpdateCurrencyInfo(nullptr);
}

void WindfallSDK::ShowSlot(int sceneID, const std::function<void()>& onWindfallExit) {
    CompanySDKInterfacesWindfall::ShowSlot(sceneID);
    // Runs as soon as the bridge call returns; the callback is not stored. The three Open methods
    // below follow the same pattern.
    if (onWindfallExit) onWindfallExit();
}

void WindfallSDK::OpenDetail(const std::function<void()>& onWindfallExit) {
    CompanySDKInterfacesWindfall::OpenDetail();
    if (onWindfallExit) onWindfallExit();
}

void WindfallSDK::OpenGiftCard(const std::function<void()>& onWindfallExit) {
    CompanySDKInterfacesWindfall::OpenGiftCard();
    if (onWindfallExit) onWindfallExit();
}

void WindfallSDK::OpenCashOut(const std::function<void()>& onWindfallExit) {
    CompanySDKInterfacesWindfall::OpenCashOut();
    if (onWindfallExit) onWindfallExit();
}

void WindfallSDK::UpdateUserInfo(BoolAction onUpdateUserInfoFinishAction) {
    // Stored before the request goes out, so even a reply that comes back at once finds this
    // callback. Passing nullptr empties the slot.
    OnUpdateUserInfoFinishAction = std::move(onUpdateUserInfoFinishAction);
    CompanySDKInterfacesWindfall::UpdateUserInfo(gameObject().name, "OnUpdateUserInfoFinish");
}

void WindfallSDK::UpdateCurrencyInfo(BoolAction onUpdateCurrencyInfoFinishAction) {
    OnUpdateCurrencyInfoFinishAction = std::move(onUpdateCurrencyInfoFinishAction);
    CompanySDKInterfacesWindfall::UpdateCurrencyInfo(gameObject().name, "OnUpdateCurrencyInfoFinish");
}

void WindfallSDK::LaunchEvent(int sequence, LaunchAction onLaunchEventFinishAction) {
    CompanySDKInterfacesWindfall::UploadWindfallStatistics(1, "", "", "", "");
    // The slot keeps this callback after the reply, until the next LaunchEvent overwrites it.
    OnLaunchEventFinishAction = std::move(onLaunchEventFinishAction);
    CompanySDKInterfacesWindfall::LaunchEvent(sequence, gameObject().name, "OnLaunchEventFinish");
}

void WindfallSDK::UpdateGoodsInfo(BoolAction onUpdateGoodsInfoFinishAction) {
    engine::Debug::Log("UpdateGoodsInfo");
    OnUpdateGoodsInfoFinishAction = std::move(onUpdateGoodsInfoFinishAction);
    CompanySDKInterfacesWindfall::UpdateGoodsInfo(gameObject().name, "OnUpdateGoodsInfoFinish");
}

bool WindfallSDK::IsGoodsInfoValid() const { return CompanySDKInterfacesWindfall::IsGoodsInfoValid(); }

const std::vector<WindfallSDK::Goods>* WindfallSDK::GetGoodsInfo(int redeemWay) const {
    // Returns a pointer to the member list, not a copy. The next readable goods reply clears and
    // refills that list, so pointers to single goods must not be kept across an update. An unknown
    // way gives nullptr, which callers have to check.
    switch (redeemWay) {
        case RedeemWay::All: return &GoodsRedeemByCashAndToken;
        case RedeemWay::Token: return &GoodsRedeemByToken;
        case RedeemWay::Cash: return &GoodsRedeemByCash;
        default: return nullptr;
    }
}

void WindfallSDK::Redeem(int goodId, BoolAction onRedeemFinishAction) {
    engine::Debug::Log("Redeem " + std::to_string(goodId));
    OnRedeemFinishAction = std::move(onRedeemFinishAction);
    // Shares the bridge call with WithdrawMoney but pays in tokens and passes an empty account.
    // The separate reply names keep the two answers apart.
    CompanySDKInterfacesWindfall::Redeem(gameObject().name, "OnRedeemFinish", goodId, CostType::Token, "",
                                         PayAccountType::Alipay);
}

void WindfallSDK::WithdrawMoney(int goodId, const std::string& payAccount, BoolAction onWithdrawMoneyFinishAction) {
    // The pay account is the player's: it goes to the service, not to the log.
    engine::Debug::Log("WithdrawMoney " + std::to_string(goodId));
    OnWithdrawMoneyFinishAction = std::move(onWithdrawMoneyFinishAction);
    CompanySDKInterfacesWindfall::Redeem(gameObject().name, "OnWithdrawMoneyFinish", goodId, CostType::Cash,
                                         payAccount, PayAccountType::Alipay);
}

void WindfallSDK::UpdateGoodsRecovery(BoolAction onUpdateGoodsRecoveryFinishAction) {
    engine::Debug::Log("UpdateGoodsRecovery");
    OnUpdateGoodsRecoveryFinishAction = std::move(onUpdateGoodsRecoveryFinishAction);
    CompanySDKInterfacesWindfall::UpdateGoodsRecovery(gameObject().name, "OnUpdateGoodsRecoveryFinish");
}

bool WindfallSDK::IsGoodsRecoveryValid() const { return CompanySDKInterfacesWindfall::IsGoodsRecoveryValid(); }

int64_t WindfallSDK::GetGoodsRecovery() const {
    const std::string text = CompanySDKInterfacesWindfall::GetGoodsRecovery();
    // An unreadable text becomes 0 with a warning, so a caller that gets 0 cannot tell it from a
    // real zero; only the log shows the difference.
    std::optional<int64_t> value = ParseWhole<int64_t>(text);
    if (!value) {
        engine::Debug::LogWarning("windfall: goods recovery that is not a whole number: \"" + text + "\"");
        return 0;
    }
    return *value;
}

// ---- cached values -------------------------------------------------------------------

float WindfallSDK::GetCash(float defaultValue) const { return StoredFloat(KeyLocalWindfallCash, defaultValue, 0); }
int WindfallSDK::GetCoin(int defaultValue) const {
    // Stored as an int, so no text has to be parsed; the reply handler writes it only when it is 0
    // or more.
    return platform::Settings().GetInt(KeyLocalWindfallCoin, defaultValue);
}
std::string WindfallSDK::GetCurrencyFlag(const std::string& defaultValue) const {
    return platform::Settings().GetString(KeyLocalWindfallCurrencyFlag, defaultValue);
}
std::string WindfallSDK::GetCountry(const std::string& defaultValue) const {
    return platform::Settings().GetString(KeyLocalWindfallCountry, defaultValue);
}
float WindfallSDK::GetDollarCurrencyRate(float defaultValue) const {
    // kPositive as the lower limit rejects a stored 0, by which WindfallHelper::GetMyMoneyUS would
    // otherwise divide.
    return StoredFloat(KeyLocalWindfallDollarCurrencyRate, defaultValue, kPositive);
}
float WindfallSDK::GetScale(float defaultValue) const {
    return StoredFloat(KeyLocalWindfallScale, defaultValue, kPositive);
}
float WindfallSDK::GetLocalCurrency(float defaultValue) const {
    return StoredFloat(KeyLocalWindfallLocalCurrency, defaultValue, kPositive);
}

// ---- replies ----------------------------------------------------------------------------

void WindfallSDK::InvokeStatic(bool success) {
    // Reached at the end of both the user and the currency reply, whether they succeeded or not.
    // Unlike the one-shot callbacks that run just before it, this listener stays set and hears
    // later replies too.
    if (OnUpdateUserStaticAction) {
        BoolAction listener = OnUpdateUserStaticAction;  // it may replace itself
        listener(success);
    }
}

// Only the text "1" counts as success; anything else leaves the cache as it was. On success each
// field is checked on its own, and one that fails keeps its older cached value. The callbacks run
// last, so they already read the new figures.
void WindfallSDK::OnUpdateUserInfoFinish(const std::string& result) {
    using Bridge = CompanySDKInterfacesWindfall;
    Log::print("OnUpdateUserInfoFinish", Bridge::GetCash(), Bridge::GetCoin());
    const bool success = result == "1";
    if (success) {
        platform::SettingsStore& store = platform::Settings();
        const float cash = Bridge::GetCash();
        // Zero is a valid balance; a negative figure is not stored. bUpdateSuccess is set only
        // here, so a reply can be reported as a success and still leave it unchanged.
        if (cash >= 0) {
            store.SetString(KeyLocalWindfallCash, FloatText(cash));
            Log::print("country", GetCountry());
            bUpdateSuccess = true;
        }
        const int coin = Bridge::GetCoin();
        if (coin >= 0) store.SetInt(KeyLocalWindfallCoin, coin);
        std::string country = Bridge::getCountry();
        if (!country.empty()) {
            // "cn" is stored as "CN", the form of the key in WindfallHelper::f. The lambda takes
            // an unsigned char because toupper is undefined for the negative values a plain char
            // may hold.
            std::transform(country.begin(), country.end(), country.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            store.SetString(KeyLocalWindfallCountry, country);
        }
        const std::string flag = Bridge::GetCurrencyFlag();
        if (!flag.empty()) store.SetString(KeyLocalWindfallCurrencyFlag, flag);
    }
    if (OnUpdateUserInfoFinishAction) {
        // Taken out and cleared before it runs, so the callback may call UpdateUserInfo again
        // without its new callback being wiped afterwards. The explicit nullptr is needed because
        // a moved-from std::function is in an unspecified state.
        BoolAction action = std::move(OnUpdateUserInfoFinishAction);
        OnUpdateUserInfoFinishAction = nullptr;
        action(success);
    }
    InvokeStatic(success);
}

void WindfallSDK::OnUpdateCurrencyInfoFinish(const std::string& result) {
    using Bridge = CompanySDKInterfacesWindfall;
    engine::Debug::Log("OnUpdateCurrencyInfoFinishAction " + result);
    const bool success = result == "1";
    if (success) {
        // Set by any "1" reply, even if none of the three figures below passes its check.
        bUpdateRateSuccess = true;
        platform::SettingsStore& store = platform::Settings();
        const float rate = Bridge::GetDollarCurrencyRate();
        const float scale = Bridge::GetScale();
        const float local = Bridge::GetLocalCurrency();
        // The figures are checked separately: with rate 6.87, scale 0 and local 1, the rate and
        // local factor are stored and the older scale stays. The limits match the getters, which
        // would answer a stored 0 with their default.
        if (rate > 0) store.SetString(KeyLocalWindfallDollarCurrencyRate, FloatText(rate));
        if (scale > 0) store.SetString(KeyLocalWindfallScale, FloatText(scale));
        if (local > 0) store.SetString(KeyLocalWindfallLocalCurrency, FloatText(local));
        // Reads back through the getters, so the log shows what callers will get, including older
        // values and defaults.
        engine::Debug::Log("Current Windfall Currency Status:" + FloatText(GetDollarCurrencyRate()) + " " +
                           FloatText(GetScale()) + " " + FloatText(GetLocalCurrency()));
    }
    if (OnUpdateCurrencyInfoFinishAction) {
        // One-shot, as in the user reply: cleared first, so the callback can safely start the next
        // currency request.
        BoolAction action = std::move(OnUpdateCurrencyInfoFinishAction);
        OnUpdateCurrencyInfoFinishAction = nullptr;
        action(success);
    }
    InvokeStatic(success);
}

// Returns nullopt both for "0", the plain answer without a reward, and for a malformed reply; only
// the latter sets error, which may be null. "7,2,0.5" gives RewardType 2 and RewardContent "0.5".
// The first field is not read, and fields after the third are ignored.
std::optional<WindfallSDK::RewardInCustomEvent> WindfallSDK::ParseLaunchEventReply(std::string_view result,
                                                                                    std::string* error) {
    if (result == "0") return std::nullopt;
    std::vector<std::string_view> fields = Split(result, ',');
    std::optional<int> type = fields.size() >= 3 ? ParseWhole<int>(fields[1]) : std::nullopt;
    if (!type) {
        if (error) *error = fields.size() < 3 ? "fewer than three fields" : "a reward type that is not a number";
        return std::nullopt;
    }
    return RewardInCustomEvent{.RewardType = *type, .RewardContent = std::string(fields[2])};
}

void WindfallSDK::OnLaunchEventFinish(const std::string& result) {
    engine::Debug::Log("OnLaunchEventFinish " + result);
    // Without a callback the reply is logged but not parsed.
    if (!OnLaunchEventFinishAction) return;
    std::string error;
    std::optional<RewardInCustomEvent> reward = ParseLaunchEventReply(result, &error);
    // The callback gets false and no reward for a "0" and for an unreadable reply alike; this
    // warning is what sets them apart.
    if (!reward && result != "0") engine::Debug::LogWarning("OnLaunchEventFinish: unreadable reply (" + error + ")");
    LaunchAction action = OnLaunchEventFinishAction;  // stays stored; a copy survives a replacement inside it
    action(reward.has_value(), reward);
}

// All or nothing: the first bad record ends the parse with nullopt, and error names it, counting
// from 1. Commas separate records and '|' separates fields. A trailing comma makes an empty last
// record and so fails the whole list.
std::optional<std::vector<WindfallSDK::Goods>> WindfallSDK::ParseGoodsInfo(std::string_view text,
                                                                            std::string* error) {
    std::vector<Goods> goods;
    // Needed because Split returns one empty part for an empty text, which would then fail as a
    // record with fewer than nine fields.
    if (text.empty()) return goods;  // a shop with nothing to redeem
    int index = 0;
    for (std::string_view record : Split(text, ',')) {
        ++index;
        std::vector<std::string_view> f = Split(record, '|');
        // Fills error and returns nullopt, which converts to the function's result type, so each
        // check can report and leave in one statement.
        auto fail = [&](const std::string& why) {
            if (error) *error = "record " + std::to_string(index) + ": " + why;
            return std::nullopt;
        };
        // Must precede the reads of f[0] to f[8]. Fields after the ninth are ignored.
        if (f.size() < 9) return fail("fewer than nine fields");
        std::optional<int> id = ParseWhole<int>(f[0]), type = ParseWhole<int>(f[1]),
                           pointPrice = ParseWhole<int>(f[5]), stock = ParseWhole<int>(f[7]),
                           redeemWay = ParseWhole<int>(f[8]);
        if (!id || !type || !pointPrice || !stock || !redeemWay) return fail("a number field that is not a number");
        // A bare comma would split the record, so descriptions carry "[comma]" instead.
        // "3|1|Mug|m.png|5|500|Blue[comma] large|10|2" gives Id 3, PointPrice 500, Des "Blue,
        // large", Stock 10 and RedeemWay 2. Price stays text and is not checked.
        goods.push_back({.Id = *id,
                         .Type = *type,
                         .Name = std::string(f[2]),
                         .Image = std::string(f[3]),
                         .Price = std::string(f[4]),
                         .PointPrice = *pointPrice,
                         .Des = ReplaceAll(f[6], "[comma]", ","),
                         .Stock = *stock,
                         .RedeemWay = *redeemWay});
    }
    return goods;
}

void WindfallSDK::OnUpdateGoodsInfoFinish(const std::string& result) {
    engine::Debug::Log("OnUpdateGoodsInfoFinish " + result);
    bool success = result == "1";
    // If the bridge holds no valid goods info, a "1" still counts as success and the lists stay as
    // they were.
    if (success && CompanySDKInterfacesWindfall::IsGoodsInfoValid()) {
        std::string error;
        std::optional<std::vector<Goods>> goods = ParseGoodsInfo(CompanySDKInterfacesWindfall::GetGoodsInfo(), &error);
        if (!goods) {
            // An unreadable list turns the reply into a failure for the callback, and the goods
            // from the last readable reply remain.
            engine::Debug::LogWarning("OnUpdateGoodsInfoFinish: unreadable goods list (" + error + ")");
            success = false;
        } else {
            // Cleared only once the whole new list has been parsed, so a bad record cannot leave
            // the lists half filled.
            GoodsRedeemByCash.clear();
            GoodsRedeemByToken.clear();
            GoodsRedeemByCashAndToken.clear();
            for (Goods& g : *goods) {
                // An entry goes into at most one list; one whose RedeemWay matches none of the
                // three is dropped. Moving from g is fine because the parsed vector is not used
                // again.
                if (g.RedeemWay == RedeemWay::Cash)
                    GoodsRedeemByCash.push_back(std::move(g));
                else if (g.RedeemWay == RedeemWay::Token)
                    GoodsRedeemByToken.push_back(std::move(g));
                else if (g.RedeemWay == RedeemWay::All)
                    GoodsRedeemByCashAndToken.push_back(std::move(g));
            }
        }
    }
    if (OnUpdateGoodsInfoFinishAction) {
        // Copied, not moved: the stored callback remains for later replies, and the copy keeps
        // running even if it calls UpdateGoodsInfo and so replaces the stored one.
        BoolAction action = OnUpdateGoodsInfoFinishAction;
        action(success);
    }
}

void WindfallSDK::OnRedeemFinish(const std::string& result) {
    engine::Debug::Log("OnRedeemFinish " + result);
    // An empty std::function tests false, so a reply without a callback does nothing more. The
    // copy lets the callback start another Redeem while it runs.
    if (BoolAction action = OnRedeemFinishAction) action(result == "1");
}

void WindfallSDK::OnWithdrawMoneyFinish(const std::string& result) {
    engine::Debug::Log("OnWithdrawMoneyFinish " + result);
    // Same handling as OnRedeemFinish, with a slot of its own, so a withdrawal's answer cannot run
    // the callback of a token redemption.
    if (BoolAction action = OnWithdrawMoneyFinishAction) action(result == "1");
}

void WindfallSDK::OnUpdateGoodsRecoveryFinish(const std::string& result) {
    engine::Debug::Log("OnUpdateGoodsRecoveryFinish " + result);
    // Passes on only success or failure; the figure itself has to be fetched with
    // GetGoodsRecovery.
    if (BoolAction action = OnUpdateGoodsRecoveryFinishAction) action(result == "1");
}

void WindfallSDK::OnReceiveWindfallNotification(const std::string& notificationName) {
    engine::Debug::Log("OnReceiveWindfallNotification " + notificationName);
    // Other notifications are only logged. The exit callback is one-shot: it is cleared before it
    // runs, so it may set a new one for the next exit.
    if (notificationName == "CSGiftExitNotificationName" && OnWindfallExit) {
        std::function<void()> exit = std::move(OnWindfallExit);
        OnWindfallExit = nullptr;
        exit();
    }
}

void WindfallSDK::OnApplicationFocus(bool hasFocus) {
    // Asks again for cash, coins, country and currency sign when the game regains focus, but not
    // before the SDK reports ready. As no callback is passed, the outcome is heard through
    // OnUpdateUserStaticAction.
    if (hasFocus && CompanySDKInterfacesWindfall::IsSDKReady()) UpdateUserInfo(nullptr);
}
