// The cash-reward SDK's Java class, one static operation per Java method:
// arguments packed in order, results converted, missing values mapped to
// sentinels (-1 for numbers, the empty text for texts). Stateless apart from
// Android::DidInit. Game code goes through WindfallSDK; only IsSDKReady() is
// asked here directly.
//
//   if (CompanySDKInterfacesWindfall::IsSDKReady()) WindfallSDK::Instance()->OpenCashOut(nullptr);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JavaValue.h"

class CompanySDKInterfacesWindfall {
public:
    static constexpr const char* className = "com.kx4.companysdk.windfallsdk.KX4WindfallSDK";

    class Android {
    public:
        static bool DidInit;
        // Calls "init", sets DidInit and starts WindfallSDK::Instance()->Init().
        static void Init(const std::string& cid, const std::string& dataChannel, int idFor105, int userFrom,
                         const std::string& apiKey, const std::string& apiSecret, bool enableLog, bool testServer,
                         const std::string& apiKeyForUpload, const std::string& apiSecretForUpload);
    };

    // The game is built for Android only: these do nothing.
    class iOS {
    public:
        static void Init() {}
        static void OpenDetail() {}
        static void OpenCashOut() {}
    };

    static void OpenDetail();
    static void OpenGiftCard();
    static void OpenCashOut();
    static void ShowSlot(int sceneID);
    static bool IsSDKReady();

    static void UpdateUserInfo(const std::string& objectName, const std::string& methodName);
    static float GetCash();                 // -1 for null, "-1" or text that is not a number
    static int GetCoin();                   // -1 for any negative value or no int
    static std::string GetCurrencyFlag();   // empty for null or "-1"
    static std::string getCountry();        // empty for null or "-1"

    static void UpdateCurrencyInfo(const std::string& objectName, const std::string& methodName);
    static float GetDollarCurrencyRate();   // as GetCash
    static float GetScale();
    static float GetLocalCurrency();

    static void LaunchEvent(int sequence, const std::string& objectName, const std::string& methodName);

    static void UpdateGoodsInfo(const std::string& objectName, const std::string& methodName);
    static bool IsGoodsInfoValid();
    static std::string GetGoodsInfo();

    static void Redeem(const std::string& objectName, const std::string& methodName, int goodId, int costType,
                       const std::string& payAccount, int payAccountType);
    static void UpdateGoodsRecovery(const std::string& objectName, const std::string& methodName);
    static bool IsGoodsRecoveryValid();
    static std::string GetGoodsRecovery();

    static void UploadWindfallStatistics(int id, const std::string& sender, const std::string& tab,
                                         const std::string& pos, const std::string& associatedObj);

    // The conversions of the figure and text getters, for any Java value.
    static float ToFigure(const platform::JavaValue& value);
    static std::string ToText(const platform::JavaValue& value);
    // A whole decimal float text ("0.25", "-1", "1e3"); empty for anything else.
    static std::optional<float> ParseFloat(std::string_view text);
};
