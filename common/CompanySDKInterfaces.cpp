/*
 * Turns C++ calls into static Java calls, passing the class name, the method name and a list of
 * JavaValue arguments. Inside a member, `className` means the constant of its own nested class, so
 * the same line reaches a different Java class in Statistics, ABTest and BuySDK. Results are
 * converted from JavaValue on return. The one piece of state kept here is `DidInit`.
 */
#include "common/CompanySDKInterfaces.h"

#include "common/GlobalConfig.h"
#include "common/Log.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"

using platform::JavaValue;

bool CompanySDKInterfaces::Statistics::DidInit = false;

namespace {

engine::ProcessReset resetCompanySDKInterfaces([] { CompanySDKInterfaces::Statistics::DidInit = false; });

// Class and method are plain strings, so the C++ compiler cannot check them. Changing a name, an
// argument type or the order of arguments has to be matched on the Java side.
JavaValue Call(const char* className, const char* method, const std::vector<JavaValue>& args = {}) {
    return platform::Java().CallStatic(className, method, args);
}

// Packs the ids into a single array argument, so their number does not change how many arguments
// the Java method receives.
JavaValue::IntArray ToIntArray(const std::vector<int>& values) {
    return JavaValue::IntArray(values.begin(), values.end());
}

}  // namespace

// ---- Statistics ----------------------------------------------------------------

void CompanySDKInterfaces::Statistics::Init(const std::string& /*appid*/) {
    // The flag is set after the call returns and whatever it returned; it records that Init ran,
    // not that the Java side succeeded.
    Call(className, "init");
    DidInit = true;
}

void CompanySDKInterfaces::Statistics::Upload19Statistics(bool isNewUser, const std::string& channel) {
    Call(className, "upload19Statistics", {isNewUser, channel});
}

void CompanySDKInterfaces::Statistics::Upload103Statistics(int /*funID*/, const std::string& operationCode,
                                                           const std::string& statisticsObject,
                                                           const std::string& entrance, const std::string& tabId) {
    // The log prints entrance before tabId, the reverse of the order sent below; keep this in mind
    // when comparing a log line with an upload.
    Log::print("upload103", operationCode, statisticsObject, entrance, tabId);
    Call(className, "upload103Statistics",
         {static_cast<int32_t>(GlobalConfig::ID_103), operationCode, statisticsObject, tabId, entrance});
}

void CompanySDKInterfaces::Statistics::Upload105Statistics(int funID, const std::string& operationCode,
                                                           const std::string& statisticsObject,
                                                           const std::string& entrance, const std::string& tabId,
                                                           const std::string& relatedObject, const std::string& adid) {
    // Unlike the 103 upload, this one sends the caller's funID and puts entrance before tabId. The
    // texts all have the same type, so swapping two would still compile.
    Call(className, "upload105Statistics",
         {static_cast<int32_t>(funID), operationCode, statisticsObject, entrance, tabId, relatedObject, adid});
}

void CompanySDKInterfaces::Statistics::Upload101Statistics(int funID, const std::string& operationCode,
                                                           const std::string& statisticsObject,
                                                           const std::string& entrance, const std::string& tabId,
                                                           bool success) {
    // Begins like the 105 upload but ends with the success flag, which travels as a bool and not
    // as text.
    Call(className, "upload101Statistics",
         {static_cast<int32_t>(funID), operationCode, statisticsObject, entrance, tabId, success});
}

void CompanySDKInterfaces::Statistics::EnableLog(bool enable) { Call(className, "enableLog", {enable}); }

void CompanySDKInterfaces::Statistics::SetProtocal105IdForiOS(const std::string& /*protocal105Id*/) {}

// ---- ABTest --------------------------------------------------------------------

void CompanySDKInterfaces::ABTest::Init(int cid, int cid2) {
    Call(className, "init", {static_cast<int32_t>(cid), static_cast<int32_t>(cid2)});
}

void CompanySDKInterfaces::ABTest::Fectch(const std::string& objectName, const std::string& methodName,
                                          const std::vector<int>& sids, int userType, const std::string& channel) {
    // The receiver's object and method names travel with the request because nothing is returned
    // here; the ids go as one array.
    Call(className, "fectch", {objectName, methodName, ToIntArray(sids), static_cast<int32_t>(userType), channel});
}

void CompanySDKInterfaces::ABTest::Fectch(const std::string& objectName, const std::string& methodName,
                                          const std::vector<int>& sids) {
    // Uses the same Java method name as the longer overload, with three arguments instead of five,
    // so the argument list is what tells them apart.
    Call(className, "fectch", {objectName, methodName, ToIntArray(sids)});
}

bool CompanySDKInterfaces::ABTest::CanReadCfgValue() { return Call(className, "canReadCfgValue").AsBool(); }

bool CompanySDKInterfaces::ABTest::ContainsKey(const std::string& key) {
    return Call(className, "containsKey", {key}).AsBool();
}

std::string CompanySDKInterfaces::ABTest::GetStringCfgValue(const std::string& key) {
    return Call(className, "getStringCfgValue", {key}).AsString();
}

int CompanySDKInterfaces::ABTest::GetIntCfgValue(const std::string& key) {
    // A plain int leaves no room to report an absent key; ContainsKey answers that question
    // separately.
    return Call(className, "getIntCfgValue", {key}).AsInt();
}

void CompanySDKInterfaces::ABTest::EnableLog(bool enable) { Call(className, "enableLog", {enable}); }

// ---- BuySDK --------------------------------------------------------------------

void CompanySDKInterfaces::BuySDK::Init(int funId, const std::string& cid, const std::string& productKey,
                                        const std::string& accessKey, bool isOldUserWithoutBuySDK) {
    // The keys go to the SDK only; they are never logged.
    Call(className, "init", {static_cast<int32_t>(funId), cid, productKey, accessKey, isOldUserWithoutBuySDK});
}

// The number of arguments picks the overload: a call with four ends here, while one with five
// reaches the Java side.
void CompanySDKInterfaces::BuySDK::Init(int, const std::string&, const std::string&, const std::string&) {}

int CompanySDKInterfaces::BuySDK::GetUserType() {
    JavaValue type = Call(className, "getUserType");
    // The type is tested before converting, so an answer that is not an int becomes -1 and cannot
    // be mistaken for a real user type such as 0.
    return type.type() == JavaValue::Type::Int ? type.AsInt() : -1;
}

std::string CompanySDKInterfaces::BuySDK::GetChannel() { return Call(className, "getChannel").AsString(); }

void CompanySDKInterfaces::BuySDK::AFStaitistic(const std::string& name, const std::string& value,
                                                 const std::string& eventType) {
    // All three are texts, so only their order tells them apart: name, value, then event type.
    Call(className, "afStaitistic", {name, value, eventType});
}

// This method name starts with a capital, unlike its neighbours. Java names are case-sensitive, so
// it must stay as written.
void CompanySDKInterfaces::BuySDK::SetDebugMode() { Call(className, "SetDebugMode"); }

void CompanySDKInterfaces::BuySDK::SetAFDebugLog(bool enable) { Call(className, "setAFDebugLog", {enable}); }
