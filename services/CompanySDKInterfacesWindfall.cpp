/*
 * Passes each operation to one static Java class through Call and turns the results into C++
 * values. Figures go through ToFigure and texts through ToText, so a missing value reaches the
 * caller as a sentinel; flags and the goods texts are converted directly. Operations that take an
 * object name and a method name pass both on to Java and return nothing here. Android::Init is the
 * one operation that also changes state on this side, setting DidInit and starting WindfallSDK.
 */
#include "services/CompanySDKInterfacesWindfall.h"

#include <charconv>
#include <cmath>

#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"
#include "services/WindfallSDK.h"

using platform::JavaValue;

bool CompanySDKInterfacesWindfall::Android::DidInit = false;

namespace {

// Puts the static flag back to its starting value, so that "init" counts as not yet called.
engine::ProcessReset resetWindfallInterfaces([] { CompanySDKInterfacesWindfall::Android::DidInit = false; });

// Java finds a method by its exact name and argument types, so the mixed capitals in the names
// below ("GetCash" but "getScale") and the order of the arguments must stay as they are.
JavaValue Call(const char* method, const std::vector<JavaValue>& args = {}) {
    return platform::Java().CallStatic(CompanySDKInterfacesWindfall::className, method, args);
}

}  // namespace

std::optional<float> CompanySDKInterfacesWindfall::ParseFloat(std::string_view text) {
    float value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the number fails, so "1.5x" is refused, as are a leading space or plus
    // sign. from_chars accepts "inf" and "nan", which is why the finite check is needed; a number
    // too large for a float, such as "1e99", fails by its error code.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

float CompanySDKInterfacesWindfall::ToFigure(const JavaValue& value) {
    // Null and "-1" are the expected ways of saying there is no value, so they return before the
    // warning. Other negative numbers pass unchanged: "-2.5" gives -2.5.
    if (value.type() != JavaValue::Type::String || value.AsString() == "-1") return -1;
    std::optional<float> f = ParseFloat(value.AsString());
    // This tests for a missing number, not for zero: "0" is a valid figure and returns 0.
    if (!f) {
        engine::Debug::LogWarning("windfall: a figure that is not a number: \"" + value.AsString() + "\"");
        return -1;
    }
    return *f;
}

// Any type but a string counts as missing, without a warning.
std::string CompanySDKInterfacesWindfall::ToText(const JavaValue& value) {
    if (value.type() != JavaValue::Type::String || value.AsString() == "-1") return "";
    return value.AsString();
}

void CompanySDKInterfacesWindfall::Android::Init(const std::string& cid, const std::string& dataChannel, int idFor105,
                                                 int userFrom, const std::string& apiKey,
                                                 const std::string& apiSecret, bool enableLog, bool testServer,
                                                 const std::string& apiKeyForUpload,
                                                 const std::string& apiSecretForUpload) {
    // The key and secret go to the SDK only; they are never logged.
    Call("init", {cid, dataChannel, static_cast<int32_t>(idFor105), static_cast<int32_t>(userFrom), apiKey, apiSecret,
                  enableLog, testServer, apiKeyForUpload, apiSecretForUpload});
    // Set after the Java call and before WindfallSDK starts, so code run from its Init already
    // sees the flag as true.
    DidInit = true;
    WindfallSDK::Instance()->Init();
}

void CompanySDKInterfacesWindfall::OpenDetail() { Call("openDetail"); }
void CompanySDKInterfacesWindfall::OpenGiftCard() { Call("openGiftCard"); }
void CompanySDKInterfacesWindfall::OpenCashOut() { Call("openCashOut"); }
// The cast fixes the argument as a 32-bit value, the size of a Java int.
void CompanySDKInterfacesWindfall::ShowSlot(int sceneID) { Call("showSlot", {static_cast<int32_t>(sceneID)}); }
bool CompanySDKInterfacesWindfall::IsSDKReady() { return Call("isSDKReady").AsBool(); }

void CompanySDKInterfacesWindfall::UpdateUserInfo(const std::string& objectName, const std::string& methodName) {
    Call("UpdateUserInfo", {objectName, methodName});
}

float CompanySDKInterfacesWindfall::GetCash() { return ToFigure(Call("GetCash")); }

int CompanySDKInterfacesWindfall::GetCoin() {
    JavaValue coin = Call("GetCoin");
    // Only a Java int is accepted: the text "12" gives -1, and so does -5, while 0 stays 0 and
    // means an empty balance.
    if (coin.type() != JavaValue::Type::Int || coin.AsInt() < 0) return -1;
    return coin.AsInt();
}

std::string CompanySDKInterfacesWindfall::GetCurrencyFlag() { return ToText(Call("GetCurrencyFlag")); }
std::string CompanySDKInterfacesWindfall::getCountry() { return ToText(Call("getCountry")); }

void CompanySDKInterfacesWindfall::UpdateCurrencyInfo(const std::string& objectName, const std::string& methodName) {
    Call("updateCurrencyInfo", {objectName, methodName});
}

// For these three figures -1 stands for no value, so callers have to test for it before
// multiplying by a rate or scale.
float CompanySDKInterfacesWindfall::GetDollarCurrencyRate() { return ToFigure(Call("getDollarCurrencyRate")); }
float CompanySDKInterfacesWindfall::GetScale() { return ToFigure(Call("getScale")); }
float CompanySDKInterfacesWindfall::GetLocalCurrency() { return ToFigure(Call("getLocalCurrency")); }

void CompanySDKInterfacesWindfall::LaunchEvent(int sequence, const std::string& objectName,
                                               const std::string& methodName) {
    // The number comes before the reply names here, while Redeem puts the names first.
    Call("launchEvent", {static_cast<int32_t>(sequence), objectName, methodName});
}

void CompanySDKInterfacesWindfall::UpdateGoodsInfo(const std::string& objectName, const std::string& methodName) {
    Call("updateGoodsInfo", {objectName, methodName});
}

bool CompanySDKInterfacesWindfall::IsGoodsInfoValid() { return Call("isGoodsInfoValid").AsBool(); }
// Not passed through ToText, so a "-1" from Java would reach the caller as that text; the same
// holds for GetGoodsRecovery.
std::string CompanySDKInterfacesWindfall::GetGoodsInfo() { return Call("getGoodsInfo").AsString(); }

void CompanySDKInterfacesWindfall::Redeem(const std::string& objectName, const std::string& methodName, int goodId,
                                          int costType, const std::string& payAccount, int payAccountType) {
    // Goods id, cost type and account type are all ints, so swapping two of them would still
    // compile and call the same Java method.
    Call("Redeem", {objectName, methodName, static_cast<int32_t>(goodId), static_cast<int32_t>(costType), payAccount,
                    static_cast<int32_t>(payAccountType)});
}

void CompanySDKInterfacesWindfall::UpdateGoodsRecovery(const std::string& objectName, const std::string& methodName) {
    Call("updateGoodsRecovery", {objectName, methodName});
}

bool CompanySDKInterfacesWindfall::IsGoodsRecoveryValid() { return Call("isGoodsRecoveryValid").AsBool(); }
std::string CompanySDKInterfacesWindfall::GetGoodsRecovery() { return Call("getGoodsRecovery").AsString(); }

void CompanySDKInterfacesWindfall::UploadWindfallStatistics(int id, const std::string& sender, const std::string& tab,
                                                            const std::string& pos, const std::string& associatedObj) {
    // The four texts are told apart by position alone, so their order must match the Java
    // method's.
    Call("uploadWindfallStatistics", {static_cast<int32_t>(id), sender, tab, pos, associatedObj});
}
