/*
 * Decides at start whether the log is on, and turns numbers and vectors into text for the
 * templates in the header. Those templates fill the shared buffer value by value, and Write then
 * passes the finished line to the engine.
 */
#include "common/Log.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Debug.h"

namespace {
bool DefaultEnabled() {
    // A set variable wins over the build type, and just the exact text "0" turns the log off.
    if (const char* env = std::getenv("TILT_TOWER_LOG")) return std::strcmp(env, "0") != 0;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Shortest text that reads back to the same value; exponents as 1E-05.
void AppendShortest(std::string& out, const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
        if (*p != 'e') {
            out.push_back(*p);
            continue;
        }
        out.push_back('E');
        ++p;
        char sign = (p != end && (*p == '-' || *p == '+')) ? *p++ : '+';
        out.push_back(sign);
        if (end - p < 2) out.push_back('0');
        out.append(p, end);
        return;
    }
}
}  // namespace

bool Log::LOG_ENABLED = DefaultEnabled();
std::string Log::sStringBuilder;

void Log::AppendInteger(std::string& out, long long v) { out.append(std::to_string(v)); }

void Log::AppendUnsigned(std::string& out, unsigned long long v) { out.append(std::to_string(v)); }

void Log::AppendText(std::string& out, double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    AppendShortest(out, buf, r.ptr);
}

// A float needs its own overload: 0.1f gives "0.1" here, while widened to double it would read
// 0.10000000149011612.
void Log::AppendText(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    AppendShortest(out, buf, r.ptr);
}

void Log::AppendText(std::string& out, engine::Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    out.append(buf);
}

void Log::Write() { engine::Debug::Log(sStringBuilder); }
