/*
 * Next compares each line with the one before and puts Flush's count ahead of what it shows.
 */
#include "engine/LogRepeatFilter.h"

namespace engine {

std::vector<std::string> LogRepeatFilter::Next(std::string_view line, double seconds) {
    const bool repeat = any_ && line == last_ && seconds - lastSeconds_ <= kWindowSeconds;
    // Held repeats move the time too: the same line at 0, 0.8 and 1.6 s is shown once.
    lastSeconds_ = seconds;
    if (repeat) {
        ++held_;
        return {};
    }
    std::vector<std::string> out = Flush();
    out.emplace_back(line);
    last_ = line;
    any_ = true;
    return out;
}

std::vector<std::string> LogRepeatFilter::Flush() {
    if (held_ == 0) return {};
    std::vector<std::string> out{"(repeated " + std::to_string(held_) + (held_ == 1 ? " time)" : " times)")};
    held_ = 0;
    return out;
}

}  // namespace engine
