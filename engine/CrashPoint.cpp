#include "engine/CrashPoint.h"

#ifndef NDEBUG

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The site and pass asked for; no site when the variable is unset or
// malformed. Read again whenever the variable's text changes (a test may set
// it in a forked child), which starts the count afresh.
struct CrashTarget {
    std::string text;  // the variable as last read
    std::string site;
    long pass = 0;
    long seen = 0;  // passes through the site since it was armed
};

void Arm(CrashTarget& t, const char* value) {
    t = CrashTarget{.text = value ? value : ""};
    if (!value) return;
    const size_t colon = t.text.rfind(':');
    long pass = 0;
    const char* end = t.text.data() + t.text.size();
    if (colon == std::string::npos || colon == 0 ||
        std::from_chars(t.text.data() + colon + 1, end, pass).ptr != end || pass < 1) {
        std::fprintf(stderr, "warning: %s=%s is not SITE:N; no crash site is armed\n", kCrashAtVariable, value);
        return;
    }
    t.site = t.text.substr(0, colon);
    t.pass = pass;
}

}  // namespace

void CrashPoint(std::string_view site) {
    static CrashTarget target;
    const char* value = std::getenv(kCrashAtVariable);
    if ((value ? std::string_view(value) : std::string_view()) != target.text) Arm(target, value);
    if (target.site.empty() || site != target.site || ++target.seen < target.pass) return;
    kill(getpid(), SIGKILL);
    _exit(137);  // not reached
}

}  // namespace engine

#endif
