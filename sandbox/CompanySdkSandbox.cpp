/*
 * Registers handlers for six Java classes on the bridge and answers them from the sandbox
 * settings, a statistics log and the desktop. Uploads and attribution events go through Record,
 * which appends them to the log before the handler returns. An A/B fetch is the one call answered
 * later: it posts to the reply queue, and the posted action fills the configuration that the value
 * getters read. Calls with no effect here still get a handler, because the bridge logs a warning
 * for a method it does not know.
 */
#include "sandbox/CompanySdkSandbox.h"

#include <charconv>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"
#include "sandbox/ReplyQueue.h"
#include "sandbox/SandboxJavaBridge.h"
#include "sandbox/SandboxSettings.h"

namespace sandbox {

namespace {

using T = platform::JavaValue::Type;
using Args = SandboxJavaBridge::Args;
using platform::JavaValue;

// Gives 0 when no device clock is installed, so an event can still be recorded and then carries
// the time stamp 0.
int64_t NowMs() { return platform::Current().deviceClock ? platform::Device().UnixMs() : 0; }

}  // namespace

// `fields` holds the call's arguments in their order, minus the function ID. For all but protocol
// 19 the event name is therefore stored twice, as the event and among the fields.
void CompanySdkSandbox::Record(std::string protocol, std::optional<int> functionId, std::string event,
                               std::vector<StatsEvent::Field> fields) {
    log_.Append({.unixMs = NowMs(),
                 .protocol = std::move(protocol),
                 .functionId = functionId,
                 .event = std::move(event),
                 .fields = std::move(fields)});
}

std::string CompanySdkSandbox::MailtoLink(const std::string& address, const std::string& subject,
                                          const std::string& body) {
    auto encode = [](const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        // The bytes are read as unsigned char so that the shift below gives 0 to 15; a negative
        // char would index outside the hex table. A space (0x20) becomes %20, and the UTF-8 pair
        // C3 A9 becomes %C3%A9.
        for (unsigned char c : text) {
            // The ASCII ranges are spelled out, so the result does not depend on the locale. An &
            // is escaped to %26, which keeps a subject such as "A&body=B" from adding a second
            // body field.
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~' || c == '@') {
                out.push_back(static_cast<char>(c));
            } else {
                out.push_back('%');
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            }
        }
        return out;
    };
    return "mailto:" + encode(address) + "?subject=" + encode(subject) + "&body=" + encode(body);
}

// The handlers capture `this`, so this object must stay at its address for as long as the bridge
// can be called. They index their arguments without a check because the bridge has already matched
// number and types against the list given to Define; change a list and its handler together.
void CompanySdkSandbox::Register(SandboxJavaBridge& bridge) {
    const JavaValue none;

    // Statistics.
    bridge.Define(kStatisticsClass, "init", {}, [none](const Args&) { return none; });
    bridge.Define(kStatisticsClass, "enableLog", {T::Bool}, [none](const Args&) { return none; });
    bridge.Define(kStatisticsClass, "upload19Statistics", {T::Bool, T::String}, [this, none](const Args& a) {
        // This call brings no function ID or event name, so the ID stays empty and the name is
        // fixed.
        Record("19", std::nullopt, "protocol_19", {a[0].AsBool(), a[1].AsString()});
        return none;
    });
    bridge.Define(kStatisticsClass, "upload103Statistics", {T::Int, T::String, T::String, T::String, T::String},
                  [this, none](const Args& a) {
                      Record("103", a[0].AsInt(), a[1].AsString(),
                             {a[1].AsString(), a[2].AsString(), a[3].AsString(), a[4].AsString()});
                      return none;
                  });
    bridge.Define(kStatisticsClass, "upload105Statistics",
                  {T::Int, T::String, T::String, T::String, T::String, T::String, T::String},
                  [this, none](const Args& a) {
                      Record("105", a[0].AsInt(), a[1].AsString(),
                             {a[1].AsString(), a[2].AsString(), a[3].AsString(), a[4].AsString(), a[5].AsString(),
                              a[6].AsString()});
                      return none;
                  });
    bridge.Define(kStatisticsClass, "upload101Statistics",
                  {T::Int, T::String, T::String, T::String, T::String, T::Bool}, [this, none](const Args& a) {
                      Record("101", a[0].AsInt(), a[1].AsString(),
                             {a[1].AsString(), a[2].AsString(), a[3].AsString(), a[4].AsString(), a[5].AsBool()});
                      return none;
                  });

    // A/B configuration.
    bridge.Define(kABTestClass, "init", {T::Int, T::Int}, [none](const Args&) { return none; });
    bridge.Define(kABTestClass, "enableLog", {T::Bool}, [none](const Args&) { return none; });
    // Serves both overloads below, so it may read only the two arguments they share in use: the
    // reply object and its method. Both are copied, since the argument list need not live until
    // the reply runs.
    auto fetch = [this, none](const Args& a) {
        std::string object = a[0].AsString(), method = a[1].AsString();
        replies_.Post(settings_.replyDelay, [this, object, method] {
            // The online setting is read when the reply falls due, not when the fetch is called.
            // An offline reply leaves fetched_ and config_ alone, so values from an earlier fetch
            // stay readable.
            if (settings_.online) {
                fetched_ = true;
                config_ = settings_.abValues;
            }
            // Sent after config_ is filled, so the receiver can read the new values as soon as it
            // is told "1".
            engine::SendMessage(object, method, settings_.online ? "1" : "0");
        });
        return none;
    };
    bridge.Define(kABTestClass, "fectch", {T::String, T::String, T::IntArray, T::Int, T::String}, fetch);
    bridge.Define(kABTestClass, "fectch", {T::String, T::String, T::IntArray}, fetch);
    bridge.Define(kABTestClass, "canReadCfgValue", {}, [this](const Args&) { return JavaValue(fetched_); });
    bridge.Define(kABTestClass, "containsKey", {T::String},
                  [this](const Args& a) { return JavaValue(config_.count(a[0].AsString()) > 0); });
    // A missing key gives null here but 0 from the int getter, where containsKey is needed to tell
    // it from a stored "0".
    bridge.Define(kABTestClass, "getStringCfgValue", {T::String}, [this](const Args& a) {
        auto it = config_.find(a[0].AsString());
        return it == config_.end() ? JavaValue() : JavaValue(it->second);
    });
    bridge.Define(kABTestClass, "getIntCfgValue", {T::String}, [this](const Args& a) {
        auto it = config_.find(a[0].AsString());
        int value = 0;
        // from_chars does not throw and leaves `value` at 0 when it fails: "12abc" gives 12, while
        // "abc" and the out-of-range "99999999999" give 0.
        if (it != config_.end()) std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
        return JavaValue(static_cast<int32_t>(value));
    });

    // Install attribution. The product and access keys are taken and dropped.
    bridge.Define(kBuySDKClass, "init", {T::Int, T::String, T::String, T::String, T::Bool},
                  [this, none](const Args&) {
                      buyInitialised_ = true;
                      return none;
                  });
    // Read from the settings on each call, so a change made while the game runs shows at the next
    // one, whether or not init was called.
    bridge.Define(kBuySDKClass, "getUserType", {},
                  [this](const Args&) { return JavaValue(static_cast<int32_t>(settings_.userType)); });
    bridge.Define(kBuySDKClass, "getChannel", {}, [this](const Args&) { return JavaValue(settings_.channel); });
    bridge.Define(kBuySDKClass, "afStaitistic", {T::String, T::String, T::String}, [this, none](const Args& a) {
        Record("af", std::nullopt, a[2].AsString(), {a[0].AsString(), a[1].AsString(), a[2].AsString()});
        return none;
    });
    bridge.Define(kBuySDKClass, "SetDebugMode", {}, [none](const Args&) { return none; });
    bridge.Define(kBuySDKClass, "setAFDebugLog", {T::Bool}, [none](const Args&) { return none; });

    // Mail, vibration, screen size.
    bridge.Define(kUtilClass, "sendEmailWithCustomCommonInfo", {T::String, T::String, T::String, T::String, T::String},
                  [none](const Args& a) {
                      // The body does not follow the argument order: arguments 2, 3 and 4 holding
                      // "c", "d" and "e" give "d", a blank line, "e", then "c" on the next line.
                      std::string body = a[3].AsString() + "\n\n" + a[4].AsString() + "\n" + a[2].AsString();
                      engine::Application::OpenURL(MailtoLink(a[0].AsString(), a[1].AsString(), body));
                      return none;
                  });
    bridge.Define(kUtilClass, "sendEmailWithCommonInfo", {T::String, T::String, T::String}, [none](const Args& a) {
        engine::Application::OpenURL(MailtoLink(a[0].AsString(), a[1].AsString(), a[2].AsString()));
        return none;
    });
    // The int argument is ignored, so every value leads to the same vibration.
    bridge.Define(kUtilClass, "vibrator", {T::Int}, [none](const Args&) {
        engine::Handheld::Vibrate();
        return none;
    });
    bridge.Define(kUtilClass, "getScreenWidth", {},
                  [](const Args&) { return JavaValue(static_cast<int32_t>(engine::Screen::width())); });
    bridge.Define(kUtilClass, "getScreenHeight", {},
                  [](const Args&) { return JavaValue(static_cast<int32_t>(engine::Screen::height())); });

    // Background process switch and recommend dialog: accepted, nothing to show.
    bridge.Define(kDaemonClass, "SetFunction", {T::String, T::Bool}, [none](const Args&) { return none; });
    for (const char* method : {"OnGameResume", "HeartBeat"})
        bridge.Define(kRecommendClass, method, {}, [none](const Args&) { return none; });
    bridge.Define(kRecommendClass, "EnableLog", {T::Bool}, [none](const Args&) { return none; });
    bridge.Define(kRecommendClass, "Set103ProtocolFunID", {T::String}, [none](const Args&) { return none; });
    for (const char* method : {"SetRecommenDialogShowIntervalTime1", "SetRecommenDialogShowIntervalTime2"})
        bridge.Define(kRecommendClass, method, {T::Int}, [none](const Args&) { return none; });
    // No recommend dialog is ever shown here, so the answer is a constant and there is no flag to
    // reset.
    bridge.Define(kRecommendClass, "GetEnterGameByRecommenDialogFlagAndConsumeIt", {},
                  [](const Args&) { return JavaValue(false); });
}

}  // namespace sandbox
