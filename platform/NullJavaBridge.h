// A Java bridge with nothing behind it: every call gives null.
//
//   platform::NullJavaBridge bridge;
#pragma once

#include "platform/JavaBridge.h"

namespace platform {

class NullJavaBridge final : public JavaBridge {
public:
    JavaValue CallStatic(std::string_view, std::string_view, const std::vector<JavaValue>&) override { return {}; }
};

}  // namespace platform
