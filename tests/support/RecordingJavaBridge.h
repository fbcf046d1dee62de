// A Java bridge that answers null to every call and remembers each call, so a
// test can see what the game sent to the Android side.
//
//   testsupport::RecordingJavaBridge bridge;
//   ... game code ...
//   EXPECT_EQ(bridge.calls().back().method, "afStaitistic");
#pragma once

#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace testsupport {

class RecordingJavaBridge final : public platform::JavaBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<platform::JavaValue> args;
    };

    platform::JavaValue CallStatic(std::string_view className, std::string_view method,
                                   const std::vector<platform::JavaValue>& args) override {
        calls_.push_back({std::string(className), std::string(method), args});
        return {};
    }

    const std::vector<Call>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

}  // namespace testsupport
