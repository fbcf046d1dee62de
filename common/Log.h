// The game's switchable debug log. Each value is written in its text form
// followed by one blank, as one line of the engine's information log:
//
//   Log::print("active pool", k);     // "active pool 3 "
//   Log::printc("GameMain Init");     // "<color=#0C7325>GameMain Init </color>"
//
// LOG_ENABLED is off in release builds and on in debug builds; the
// environment variable TILT_TOWER_LOG=1 or 0 overrides it at start. When off,
// both calls return at once. Main thread only: one text buffer is shared.
// Lines that must always be written go to engine::Debug directly: the log
// file keeps every engine line, and the terminal shows its warnings and
// errors (information lines only while this log is on).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Math.h"

class Log {
public:
    static bool LOG_ENABLED;
    static constexpr const char* LOG_COLOR = "#0C7325";
    static constexpr const char* LOG_COLOR_TAG_START = "<color=#0C7325>";
    static constexpr const char* LOG_COLOR_TAG_END = "</color>";

    template <class... Args>
    static void print(const Args&... args) {
        if (!LOG_ENABLED) return;
        sStringBuilder.clear();
        (Append(args), ...);
        Write();
    }

    template <class... Args>
    static void printc(const Args&... args) {
        if (!LOG_ENABLED) return;
        sStringBuilder.assign(LOG_COLOR_TAG_START);
        (Append(args), ...);
        sStringBuilder.append(LOG_COLOR_TAG_END);
        Write();
    }

    // The text form of one value, as the log writes it (bools as True/False).
    static void AppendText(std::string& out, std::string_view v) { out.append(v); }
    static void AppendText(std::string& out, const char* v) { out.append(v ? v : ""); }
    static void AppendText(std::string& out, const std::string& v) { out.append(v); }
    static void AppendText(std::string& out, char v) { out.push_back(v); }
    static void AppendText(std::string& out, bool v) { out.append(v ? "True" : "False"); }
    static void AppendText(std::string& out, double v);
    static void AppendText(std::string& out, float v);
    static void AppendText(std::string& out, engine::Vector3 v);
    template <class T>
        requires std::is_integral_v<T>
    static void AppendText(std::string& out, T v) {
        if constexpr (std::is_signed_v<T>)
            AppendInteger(out, static_cast<long long>(v));
        else
            AppendUnsigned(out, static_cast<unsigned long long>(v));
    }

private:
    // Out of line: inlined into every caller, g++ 12 raises a false -Wrestrict.
    static void AppendInteger(std::string& out, long long v);
    static void AppendUnsigned(std::string& out, unsigned long long v);
    template <class T>
    static void Append(const T& v) {
        AppendText(sStringBuilder, v);
        sStringBuilder.push_back(' ');
    }
    static void Write();

    static std::string sStringBuilder;
};
