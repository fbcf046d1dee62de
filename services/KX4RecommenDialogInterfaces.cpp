/*
 * Each public method becomes one static call on the Java class through Call, which supplies the
 * class name. Only the entry flag's getter uses the returned value; the others discard it.
 */
#include "services/KX4RecommenDialogInterfaces.h"

#include "platform/Platform.h"

namespace {
platform::JavaValue Call(const char* method, const std::vector<platform::JavaValue>& args = {}) {
    return platform::Java().CallStatic(KX4RecommenDialogInterfaces::className, method, args);
}
}  // namespace

void KX4RecommenDialogInterfaces::OnGameResume() { Call("OnGameResume"); }
void KX4RecommenDialogInterfaces::HeartBeat() { Call("HeartBeat"); }
void KX4RecommenDialogInterfaces::EnableLog(bool enableLog) { Call("EnableLog", {enableLog}); }
void KX4RecommenDialogInterfaces::Set103ProtocolFunID(const std::string& funID) {
    Call("Set103ProtocolFunID", {funID});
}
void KX4RecommenDialogInterfaces::SetRecommenDialogShowIntervalTime1(int minute) {
    Call("SetRecommenDialogShowIntervalTime1", {static_cast<int32_t>(minute)});
}
void KX4RecommenDialogInterfaces::SetRecommenDialogShowIntervalTime2(int minute) {
    Call("SetRecommenDialogShowIntervalTime2", {static_cast<int32_t>(minute)});
}
// Keep the answer: as the name says, asking consumes the flag, so a second call is no way to check
// it again.
bool KX4RecommenDialogInterfaces::GetEnterGameByRecommenDialogFlagAndConsumeIt() {
    return Call("GetEnterGameByRecommenDialogFlagAndConsumeIt").AsBool();
}
