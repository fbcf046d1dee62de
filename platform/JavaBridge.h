// Static calls on named Java classes: how the game reaches the Android side
// (company SDK, cash-reward SDK, mail). Class and method names are used
// exactly as given; arguments are boxed in order.
//
//   platform::JavaValue type = platform::Java().CallStatic(
//       "com.kx4.companysdk.buysdk.KX4BuySDKManager", "getUserType", {});
//
// Answers that come later arrive as engine named messages
// (engine::SendMessage(objectName, method, payload)) on the main thread.
// A method that returns nothing, and every call no one answers, gives null.
// On the desktop the sandbox answers; NullJavaBridge answers null to all.
#pragma once

#include <string_view>
#include <vector>

#include "platform/JavaValue.h"

namespace platform {

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 const std::vector<JavaValue>& args) = 0;
};

}  // namespace platform
