// What the terminal shows of a stream of log lines: a line that repeats the
// previous one within a second of its last showing is held back and
// counted; the count appears as one "(repeated N times)" line before the
// next line that differs, before the same line after a pause of more than a
// second, and on Flush (the end of the run).
//
//   engine::LogRepeatFilter filter;
//   for (const std::string& out : filter.Next("error: error", seconds)) write(out);
//   for (const std::string& out : filter.Flush()) write(out);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogRepeatFilter {
public:
    static constexpr double kWindowSeconds = 1;

    // The lines to show for `line` arriving at `seconds` (any steady clock):
    // none, the line, or a held count and then the line.
    std::vector<std::string> Next(std::string_view line, double seconds);
    // The held count, if any.
    std::vector<std::string> Flush();

private:
    std::string last_;        // the last line shown or held
    double lastSeconds_ = 0;  // when it last arrived
    int64_t held_ = 0;        // repeats held back since it was shown
    bool any_ = false;
};

}  // namespace engine
