// The company SDK's Java classes, one static operation per Java method, with
// the Java class and method names, argument order and result conversion the
// SDK expects. Answers that come later arrive as named messages.
//
//   CompanySDKInterfaces::Statistics::Init("");
//   CompanySDKInterfaces::Statistics::Upload103Statistics(GlobalConfig::ID_103, "push_enter", "3", "", "");
//   int userType = CompanySDKInterfaces::BuySDK::GetUserType();
//   CompanySDKInterfaces::ABTest::Fectch("ABTestManager", "OnFetchFinish", {724}, userType, channel);
#pragma once

#include <string>
#include <vector>

class CompanySDKInterfaces {
public:
    // Statistics uploads (protocols 19, 101, 103, 105).
    class Statistics {
    public:
        static constexpr const char* className = "com.kx4.companysdk.statistic.KX4StatisticsManager";
        static bool DidInit;

        // `appid` is not passed on.
        static void Init(const std::string& appid);
        static void Upload19Statistics(bool isNewUser, const std::string& channel);
        // Always sends GlobalConfig::ID_103 as the function id (funID is not
        // read) and tabId before entrance.
        static void Upload103Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId);
        static void Upload105Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId, const std::string& relatedObject,
                                        const std::string& adid);
        static void Upload101Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId, bool success);
        static void EnableLog(bool enable);
        // Does nothing on Android.
        static void SetProtocal105IdForiOS(const std::string& protocal105Id);
    };

    // Remote configuration (A/B values).
    class ABTest {
    public:
        static constexpr const char* className = "com.kx4.companysdk.abtest.KX4ABTestManager";

        static void Init(int cid, int cid2);
        // The answer comes as the named message objectName.methodName("1" on success).
        static void Fectch(const std::string& objectName, const std::string& methodName, const std::vector<int>& sids,
                           int userType, const std::string& channel);
        static void Fectch(const std::string& objectName, const std::string& methodName, const std::vector<int>& sids);
        static bool CanReadCfgValue();
        static bool ContainsKey(const std::string& key);
        // Null from the Java side reads as the empty text.
        static std::string GetStringCfgValue(const std::string& key);
        static int GetIntCfgValue(const std::string& key);
        static void EnableLog(bool enable);
    };

    // Install attribution: user type, channel and attribution events.
    class BuySDK {
    public:
        static constexpr const char* className = "com.kx4.companysdk.buysdk.KX4BuySDKManager";

        static void Init(int funId, const std::string& cid, const std::string& productKey,
                         const std::string& accessKey, bool isOldUserWithoutBuySDK);
        // Does nothing.
        static void Init(int funId, const std::string& afkey, const std::string& appid, const std::string& cid);
        // The user type the module determined; -1 when the Java side gives no int.
        static int GetUserType();
        static std::string GetChannel();
        // An attribution event; the game passes empty name and value.
        static void AFStaitistic(const std::string& name, const std::string& value, const std::string& eventType);
        static void SetDebugMode();
        static void SetAFDebugLog(bool enable);
    };
};
