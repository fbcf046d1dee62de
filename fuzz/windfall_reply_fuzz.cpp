// The cash-reward service's replies and figures, the sandbox's settings and
// its statistics lines: the parsers of text that comes from outside the
// game. Besides not crashing:
// - an event reply that gives a reward is not "0", has at least three
//   comma-separated fields, and the reward's content is the third;
// - a goods text that parses gives one article per comma-separated record;
// - a figure is -1 or a finite number;
// - settings that apply are in range;
// - a statistics line that reads writes back to a line that reads the same.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Debug.h"
#include "platform/JavaValue.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/StatsLog.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/WindfallSDK.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Unreadable figures are logged; the log is not what is under test.
    static const bool quiet = (engine::Debug::SetSink([](engine::LogLevel, std::string_view) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t commas = static_cast<size_t>(std::count(text.begin(), text.end(), ','));
    std::string error;

    if (auto reward = WindfallSDK::ParseLaunchEventReply(text, &error)) {
        if (text == "0" || commas < 2) __builtin_trap();
        const size_t second = text.find(',', text.find(',') + 1);
        const size_t third = text.find(',', second + 1);
        if (reward->RewardContent != text.substr(second + 1, third == std::string::npos ? third : third - second - 1))
            __builtin_trap();
    }
    if (auto goods = WindfallSDK::ParseGoodsInfo(text, &error)) {
        if (goods->size() != (text.empty() ? 0 : commas + 1)) __builtin_trap();
    }
    const float figure = CompanySDKInterfacesWindfall::ToFigure(platform::JavaValue(text));
    if (!std::isfinite(figure)) __builtin_trap();
    if (CompanySDKInterfacesWindfall::ToText(platform::JavaValue(text)) == "-1") __builtin_trap();

    try {
        sandbox::SandboxSettings s;
        s.Apply(text, "fuzz");
        if (s.adFillRate < 0 || s.adFillRate > 1 || !(s.dollarRate > 0) || !(s.scale > 0) || !(s.localCurrency > 0))
            __builtin_trap();
    } catch (const sandbox::SandboxSettingsError&) {
    }
    if (auto event = sandbox::StatsEvent::FromJsonLine(text)) {
        const std::string line = event->ToJsonLine();
        auto again = sandbox::StatsEvent::FromJsonLine(line);
        if (!again || again->ToJsonLine() != line) __builtin_trap();
    }
    return 0;
}
