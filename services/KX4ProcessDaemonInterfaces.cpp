/*
 * Hands a keyed on/off switch to a static method of a Java class.
 */
#include "services/KX4ProcessDaemonInterfaces.h"

#include "platform/Platform.h"

void KX4ProcessDaemonInterfaces::SetFunction(const std::string& key, bool enable) {
    platform::Java().CallStatic(className, "SetFunction", {key, enable});
}
