#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/Jobs.h"

namespace {

bool IsCommand(const std::string& s) { return s == "play" || s == "simulate" || s == "screenshot" || s == "stats"; }

std::optional<double> ParseNonNegative(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A whole number from 1 to the most threads the engine takes.
std::optional<int> ParseThreads(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > engine::Jobs::kMaxThreads) return std::nullopt;
    return v;
}

// "WxH" with whole numbers from 1 to kMaxSide.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    constexpr int kMaxSide = 8192;
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto [wEnd, wEc] = std::from_chars(text.data(), text.data() + x, w);
    auto [hEnd, hEc] = std::from_chars(text.data() + x + 1, end, h);
    if (wEc != std::errc() || hEc != std::errc() || wEnd != text.data() + x || hEnd != end) return std::nullopt;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    size_t i = 0;
    if (i < args.size() && IsCommand(args[i])) {
        cl.command = args[i++];
        cl.commandGiven = true;
    }
    const bool timed = cl.command == "simulate" || cl.command == "screenshot";
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.help = true;
            continue;
        }
        if (a == "--json" && cl.command == "simulate") {
            cl.json = true;
            continue;
        }
        if (!a.starts_with("-") && cl.command == "screenshot" && cl.screenshotFile.empty()) {
            cl.screenshotFile = a;
            continue;
        }
        const bool known = a == "--data-dir" || a == "--sandbox" || a == "--seed" || a == "--threads" ||
                           (timed && a == "--seconds") || (cl.command == "simulate" && a == "--tap-rate") ||
                           (cl.command == "screenshot" && (a == "--scene" || a == "--size"));
        if (!known) return fail("unknown argument " + a + " for " + cl.command + " (see tilt-tower " + cl.command + " --help)");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--data-dir") {
            cl.dataDir = v;
        } else if (a == "--sandbox") {
            cl.sandboxFile = v;
        } else if (a == "--scene") {
            cl.scene = v;
        } else if (a == "--size") {
            auto size = ParseSize(v);
            if (!size) return fail("--size takes WIDTHxHEIGHT in pixels, e.g. 1080x1920, not " + v);
            std::tie(cl.width, cl.height) = *size;
        } else if (a == "--threads") {
            cl.threads = ParseThreads(v);
            if (!cl.threads)
                return fail("--threads takes a whole number from 1 to " + std::to_string(engine::Jobs::kMaxThreads) + ", not " + v);
        } else if (a == "--seed") {
            cl.seed = ParseSeed(v);
            if (!cl.seed) return fail("--seed takes a whole number, not " + v);
        } else {
            auto n = ParseNonNegative(v);
            if (!n) return fail(a + " takes a number of 0 or more, not " + v);
            (a == "--seconds" ? cl.seconds : cl.tapRate) = *n;
        }
    }
    if (!cl.help && cl.command == "screenshot" && cl.screenshotFile.empty())
        return fail("screenshot needs the file to write, e.g. tilt-tower screenshot out.png");
    return {cl, ""};
}

std::string UsageText(const std::string& command) {
    const std::string common =
        "  --data-dir DIR   where the game keeps its files (default $XDG_DATA_HOME/tilt-tower)\n"
        "  --seed S         seed of the random generator\n"
        "  --sandbox FILE   settings of the desktop service sandbox\n"
        "  --threads N      worker threads for the physics (default: as many as the machine has)\n"
        "  --help           this text\n";
    if (command == "simulate")
        return "usage: tilt-tower simulate [--seconds N] [--tap-rate R] [--seed S] [--json]\n"
               "Plays the board headless for N seconds of game time (default 60), tapping R times a\n"
               "second (default 2), and prints a report.\n"
               "  --json           the report as one JSON object on standard output\n" +
               common;
    if (command == "screenshot")
        return "usage: tilt-tower screenshot OUT.png [--seconds N] [--scene NAME] [--size WxH]\n"
               "Plays N seconds (default 60) offscreen, tapping as simulate does, and writes a\n"
               "picture of the screen. Needs no display; the data directory is a fresh temporary\n"
               "one unless --data-dir is given.\n"
               "  --scene NAME     the scene to play (default Main)\n"
               "  --size WxH       the picture's size in pixels (default 540x960)\n" +
               common;
    if (command == "stats")
        return "usage: tilt-tower stats\nPrints the statistics events sent so far, newest last.\n" + common;
    if (command == "play")
        return "usage: tilt-tower [play]\nStarts the game in a 540 x 960 window (resizable): tap the board to drop coins.\n" +
               common;
    return "usage: tilt-tower [play|simulate|screenshot|stats] [options]\n"
           "  play         the game in a window (the default)\n"
           "  simulate     plays headless and prints a report\n"
           "  screenshot   plays offscreen and writes a PNG\n"
           "  stats        the statistics events sent so far\n"
           "Run tilt-tower COMMAND --help for a command's options.\n" +
           common;
}
