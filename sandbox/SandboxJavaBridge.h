// The desktop's Java bridge: a table of the Java static methods the sandbox
// services answer, by class name, method name and argument types. A call
// whose class, method or argument types match no entry gives null and one
// warning naming the class and method (never the argument values, which may
// hold keys).
//
//   bridge.Define("com.kx4.util.Util", "vibrator", {T::Int}, [](const Args& a) { ...; return JavaValue(); });
//   platform::Install({..., .javaBridge = &bridge, ...});
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/JavaBridge.h"

namespace sandbox {

class SandboxJavaBridge final : public platform::JavaBridge {
public:
    using Args = std::vector<platform::JavaValue>;
    using Handler = std::function<platform::JavaValue(const Args&)>;

    // Adds one method; the same name may be defined again with other argument
    // types (Java overloads).
    void Define(std::string className, std::string method, std::vector<platform::JavaValue::Type> argTypes,
                Handler handler);

    platform::JavaValue CallStatic(std::string_view className, std::string_view method,
                                   const Args& args) override;

private:
    struct Overload {
        std::vector<platform::JavaValue::Type> argTypes;
        Handler handler;
    };
    // By class, then method name; looked up without making strings.
    std::map<std::string, std::map<std::string, std::vector<Overload>, std::less<>>, std::less<>> methods_;
};

}  // namespace sandbox
