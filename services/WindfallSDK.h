// The game's side of the cash-reward service: requests through
// CompanySDKInterfacesWindfall, replies as named messages to this component's
// object "WindfallSDK", and the last known balances and currency figures kept
// in the settings store so that every part of the game reads them at once,
// offline too.
//
//   WindfallSDK* sdk = WindfallSDK::Instance();      // made on first use, survives scene loads
//   sdk->LaunchEvent(rewardID, [](bool ok, const std::optional<WindfallSDK::RewardInCustomEvent>& r) { ... });
//   sdk->UpdateUserInfo(nullptr);
//   float cash = sdk->GetCash();                      // cached, never asks the service
//
// Each kind of request has one callback slot: a later request replaces the
// callback of an earlier one still in flight. Replies the service sends in a
// form that cannot be read are failures for their callback, logged, and
// change no cached value.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

class WindfallSDK : public engine::Component {
public:
    // The reward the service granted for an event.
    struct RewardInCustomEvent {
        static constexpr int RewardTypeCash = 4;
        static constexpr int RewardTypeCoin = 5;
        int RewardType = 0;
        std::string RewardContent;  // as the service sent it
    };

    // One redeemable article of the service's shop.
    struct Goods {
        int Id = 0;
        int Type = 0;
        std::string Name;
        std::string Image;  // an image reference as the service sends it
        std::string Price;  // display price
        int PointPrice = 0;  // price in service coins
        std::string Des;     // description
        int Stock = 0;
        int RedeemWay = 0;   // a RedeemWay value
        bool operator==(const Goods&) const = default;
    };

    struct CostType {
        static constexpr int All = 0, Cash = 1, Token = 2;
    };
    struct RedeemWay {
        static constexpr int All = 0, Token = 1, Cash = 2;
    };
    struct PayAccountType {
        static constexpr int Paypal = 0, Alipay = 1;
    };

    // Settings-store keys of the cached values.
    static constexpr const char* KeyLocalWindfallCash = "WindfallSDK.LocalWindfallCash";
    static constexpr const char* KeyLocalWindfallCoin = "WindfallSDK.LocalWindfallCoin";
    static constexpr const char* KeyLocalWindfallCurrencyFlag = "WindfallSDK.LocalWindfallCurrencyFlag";
    static constexpr const char* KeyLocalWindfallCountry = "WindfallSDK.LocalWindfallCountry";
    static constexpr const char* KeyLocalWindfallDollarCurrencyRate = "WindfallSDK.KeyLocalWindfallDollarCurrencyRate";
    static constexpr const char* KeyLocalWindfallScale = "WindfallSDK.KeyLocalWindfallScale";
    static constexpr const char* KeyLocalWindfallLocalCurrency = "WindfallSDK.KeyLocalWindfallLocalCurrency";

    using BoolAction = std::function<void(bool)>;
    using LaunchAction = std::function<void(bool, const std::optional<RewardInCustomEvent>&)>;

    // The single component, on a persistent object named "WindfallSDK".
    static WindfallSDK* Instance();

    std::function<void()> OnWindfallExit;
    BoolAction OnUpdateUserInfoFinishAction;       // one-shot
    BoolAction OnUpdateUserStaticAction;           // standing listener, called on every user-info and currency reply
    bool bUpdateSuccess = false;                   // a user-info reply has brought a valid cash value
    bool bUpdateRateSuccess = false;               // a currency reply has succeeded
    BoolAction OnUpdateCurrencyInfoFinishAction;   // one-shot
    LaunchAction OnLaunchEventFinishAction;
    BoolAction OnUpdateGoodsInfoFinishAction;
    BoolAction OnRedeemFinishAction;
    BoolAction OnWithdrawMoneyFinishAction;
    BoolAction OnUpdateGoodsRecoveryFinishAction;
    std::vector<Goods> GoodsRedeemByCash;
    std::vector<Goods> GoodsRedeemByToken;
    std::vector<Goods> GoodsRedeemByCashAndToken;

    WindfallSDK();

    // The first refresh of user info and currency info, 0.1 s from now.
    void Init();
    void RegisterWindfallNotification() {}

    // Open one of the service's screens; onWindfallExit runs at once.
    void ShowSlot(int sceneID, const std::function<void()>& onWindfallExit);
    void OpenDetail(const std::function<void()>& onWindfallExit);
    void OpenGiftCard(const std::function<void()>& onWindfallExit);
    void OpenCashOut(const std::function<void()>& onWindfallExit);

    void UpdateUserInfo(BoolAction onUpdateUserInfoFinishAction);
    void SetUpdateUserStaticAction(BoolAction action) { OnUpdateUserStaticAction = std::move(action); }
    bool IsUpdateSuccess() const { return bUpdateSuccess; }
    void UpdateCurrencyInfo(BoolAction onUpdateCurrencyInfoFinishAction);

    // Cached values: the settings store only, with the key's default or the
    // caller's. A stored figure the replies never store (not a finite number;
    // a negative cash; a currency figure of 0 or less) reads as absent.
    float GetCash() const { return GetCash(0); }
    float GetCash(float defaultValue) const;
    int GetCoin() const { return GetCoin(0); }
    int GetCoin(int defaultValue) const;
    std::string GetCurrencyFlag() const { return GetCurrencyFlag("$"); }
    std::string GetCurrencyFlag(const std::string& defaultValue) const;
    std::string GetCountry() const { return GetCountry("US"); }
    std::string GetCountry(const std::string& defaultValue) const;
    float GetDollarCurrencyRate() const { return GetDollarCurrencyRate(1); }
    float GetDollarCurrencyRate(float defaultValue) const;
    float GetScale() const { return GetScale(1); }
    float GetScale(float defaultValue) const;
    float GetLocalCurrency() const { return GetLocalCurrency(1); }
    float GetLocalCurrency(float defaultValue) const;

    void LaunchEvent(int sequence, LaunchAction onLaunchEventFinishAction);
    void UpdateGoodsInfo(BoolAction onUpdateGoodsInfoFinishAction);
    bool IsGoodsInfoValid() const;
    // The set for a redeem way (0 both, 1 coins, 2 cash); null for any other.
    const std::vector<Goods>* GetGoodsInfo(int redeemWay) const;
    void Redeem(int goodId, BoolAction onRedeemFinishAction);
    void WithdrawMoney(int goodId, const std::string& payAccount, BoolAction onWithdrawMoneyFinishAction);
    void UpdateGoodsRecovery(BoolAction onUpdateGoodsRecoveryFinishAction);
    bool IsGoodsRecoveryValid() const;
    // The service's text as a signed 64-bit int; 0 when it is not one.
    int64_t GetGoodsRecovery() const;

    // Named-message handlers.
    void OnUpdateUserInfoFinish(const std::string& result);
    void OnUpdateCurrencyInfoFinish(const std::string& result);
    void OnLaunchEventFinish(const std::string& result);
    void OnUpdateGoodsInfoFinish(const std::string& result);
    void OnRedeemFinish(const std::string& result);
    void OnWithdrawMoneyFinish(const std::string& result);
    void OnUpdateGoodsRecoveryFinish(const std::string& result);
    void OnReceiveWindfallNotification(const std::string& notificationName);

    // Reply parsers. An event reply: the reward, or empty for "0" and for a
    // reply that cannot be read (then `error` says why). A goods text: every
    // record, or empty when any record cannot be read.
    static std::optional<RewardInCustomEvent> ParseLaunchEventReply(std::string_view result,
                                                                    std::string* error = nullptr);
    static std::optional<std::vector<Goods>> ParseGoodsInfo(std::string_view text, std::string* error = nullptr);

    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Sequence DelayedFirstUpdate();
    void InvokeStatic(bool success);
};
