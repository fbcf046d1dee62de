// A Java bridge for tests that sees every call: it records each one, answers
// from a scripted handler when the test gave one for that method, and passes
// the rest on to an inner bridge (the sandbox), or answers null.
//
//   testsupport::ScriptedJavaBridge bridge(&sandbox.javaBridge());
//   bridge.Answer("GetCash", [](auto&) { return platform::JavaValue("-1"); });
//   ... game code ...
//   EXPECT_EQ(bridge.Methods(), (std::vector<std::string>{"init", "upload19Statistics"}));
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace testsupport {

class ScriptedJavaBridge final : public platform::JavaBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<platform::JavaValue> args;
    };
    using Handler = std::function<platform::JavaValue(const std::vector<platform::JavaValue>&)>;

    explicit ScriptedJavaBridge(platform::JavaBridge* inner = nullptr) : inner_(inner) {}

    // Answers every later call of `method` (any class) with `handler`.
    void Answer(const std::string& method, Handler handler) { scripted_[method] = std::move(handler); }
    void Answer(const std::string& method, platform::JavaValue value) {
        scripted_[method] = [value](const auto&) { return value; };
    }
    void ClearAnswer(const std::string& method) { scripted_.erase(method); }

    platform::JavaValue CallStatic(std::string_view className, std::string_view method,
                                   const std::vector<platform::JavaValue>& args) override {
        calls_.push_back({std::string(className), std::string(method), args});
        if (auto it = scripted_.find(std::string(method)); it != scripted_.end()) return it->second(args);
        return inner_ ? inner_->CallStatic(className, method, args) : platform::JavaValue();
    }

    const std::vector<Call>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // The calls of one method, in order.
    std::vector<Call> CallsOf(const std::string& method) const {
        std::vector<Call> out;
        for (const Call& c : calls_)
            if (c.method == method) out.push_back(c);
        return out;
    }
    // The method names called, in order, leaving out those in `ignore`.
    std::vector<std::string> Methods(const std::vector<std::string>& ignore = {}) const {
        std::vector<std::string> out;
        for (const Call& c : calls_) {
            bool skip = false;
            for (const std::string& i : ignore) skip = skip || c.method == i;
            if (!skip) out.push_back(c.method);
        }
        return out;
    }

private:
    platform::JavaBridge* inner_;
    std::map<std::string, Handler> scripted_;
    std::vector<Call> calls_;
};

}  // namespace testsupport
