/*
 * Turns mail, vibration and screen-size requests into static calls on a Java class, all through
 * Call. Both mail methods first flatten their info lines with JoinInfos, so the Java side receives
 * them as one string.
 */
#include "services/KX4Util.h"

#include "platform/Platform.h"

namespace {
platform::JavaValue Call(const char* method, const std::vector<platform::JavaValue>& args = {}) {
    return platform::Java().CallStatic(KX4Util::AndroidClassName, method, args);
}
}  // namespace

// {"a", "b"} gives "a\nb\n": the last entry ends in a newline too, and an empty list gives an
// empty string.
std::string KX4Util::JoinInfos(const std::vector<std::string>& additionalInfos) {
    std::string joined;
    for (const std::string& info : additionalInfos) joined += info + "\n";
    return joined;
}

void KX4Util::sendEmailWithCustomCommonInfo(const std::string& address, const std::string& subject,
                                            const std::vector<std::string>& additionalInfos,
                                            const std::string& suggestionText, const std::string& infoText) {
    Call("sendEmailWithCustomCommonInfo", {address, subject, JoinInfos(additionalInfos), suggestionText, infoText});
}

void KX4Util::sendEmailWithCommonInfo(const std::string& address, const std::string& subject,
                                      const std::vector<std::string>& additionalInfos) {
    Call("sendEmailWithCommonInfo", {address, subject, JoinInfos(additionalInfos)});
}

void KX4Util::Vibrator(int milliseconds) { Call("vibrator", {static_cast<int32_t>(milliseconds)}); }

// Two separate Java calls; a braced list is evaluated left to right, so the width is asked before
// the height.
std::pair<int, int> KX4Util::GetScreenSize() {
    return {Call("getScreenWidth").AsInt(), Call("getScreenHeight").AsInt()};
}

std::pair<int, int> KX4Util::GetScreenSizeForAds() { return GetScreenSize(); }
