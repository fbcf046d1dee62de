/*
 * Keeps handlers in a nested map and picks one by exact argument types, without converting any.
 */
#include "sandbox/SandboxJavaBridge.h"

#include "engine/Debug.h"

namespace sandbox {

void SandboxJavaBridge::Define(std::string className, std::string method,
                               std::vector<platform::JavaValue::Type> argTypes, Handler handler) {
    // Overloads are tried in the order they were added, so a second definition with the same types
    // is never reached.
    methods_[std::move(className)][std::move(method)].push_back({std::move(argTypes), std::move(handler)});
}

platform::JavaValue SandboxJavaBridge::CallStatic(std::string_view className, std::string_view method,
                                                  const Args& args) {
    auto cls = methods_.find(className);
    // With an unknown class this iterator is only a placeholder; the check below tests the class
    // first and so never compares it.
    auto it = cls == methods_.end() ? decltype(cls->second.end()){} : cls->second.find(method);
    if (cls == methods_.end() || it == cls->second.end()) {
        engine::Debug::LogWarning("sandbox: no Java method " + std::string(className) + "." + std::string(method));
        return {};
    }
    for (const Overload& o : it->second) {
        if (o.argTypes.size() != args.size()) continue;
        bool match = true;
        // Stops at the first mismatch; an Int passed for a Bool does not match.
        for (size_t i = 0; i < args.size() && match; ++i) match = args[i].type() == o.argTypes[i];
        if (match) return o.handler(args);
    }
    engine::Debug::LogWarning("sandbox: " + std::string(className) + "." + std::string(method) +
                              " called with arguments of the wrong number or types");
    return {};
}

}  // namespace sandbox
