/*
 * Turns the argument list into settings or one error message, and holds the help texts. The
 * command is settled first, since it decides which options are known. Each value then passes a
 * strict parser that refuses trailing characters. Checks that compare options, such as the time of
 * a press with the length of the run, wait until all arguments are read, because options may come
 * in any order. The first problem found ends the parse.
 */
#include "app/CommandLine.h"

#include "app/DebugRequests.h"
#include "app/PointerDrag.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/Jobs.h"
#include "engine/Random.h"

namespace {

// Only these exact names count. Any other first word leaves the command at its default and is
// parsed as an argument.
bool IsCommand(const std::string& s) {
    return s == "play" || s == "simulate" || s == "screenshot" || s == "stats" || s == "debug" || s == "economy";
}

std::optional<double> ParseNonNegative(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the end is compared as well: 1.5s
    // stops at the s and is refused. It also reads the words inf and nan as numbers, which
    // isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

constexpr int kMaxEconomyCount = 100000;  // economy: players of a profile, days

// Accepts a minus sign and leaves the range to the caller. 12x is refused because parsing stops at
// the x, and a number too large for an int is refused through ec.
std::optional<int> ParseCount(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// For an unsigned type from_chars takes no minus sign, so -1 is refused instead of wrapping round
// to a huge seed. The whole 64-bit range is open.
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
    // The upper limit is the engine's own constant, so this check and the error message that
    // quotes it follow the engine when it changes.
    if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > engine::Jobs::kMaxThreads) return std::nullopt;
    return v;
}

// "WxH" with whole numbers from 1 to kMaxSide.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    constexpr int kMaxSide = 8192;
    // Only the first x splits the text. 10x20x30 leaves 20x30 as the height, whose parse stops at
    // the second x and fails.
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto [wEnd, wEc] = std::from_chars(text.data(), text.data() + x, w);
    auto [hEnd, hEc] = std::from_chars(text.data() + x + 1, end, h);
    // Both halves must be used up entirely: "1080 x1920" fails because the width stops at the
    // space, and 1080x fails because an empty height is no number.
    if (wEc != std::errc() || hEc != std::errc() || wEnd != text.data() + x || hEnd != end) return std::nullopt;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return std::pair{w, h};
}

std::string FormatSeconds(double seconds) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 60 stays 60, 2.50 becomes 2.5, and
    // 2678400 comes out as 2.6784e+06.
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    size_t i = 0;
    // Only the first argument can name a command. In "screenshot stats" the second word is the
    // file to write.
    if (i < args.size() && IsCommand(args[i])) {
        cl.command = args[i++];
        cl.commandGiven = true;
    }
    // These two commands play a run of a given length, so only they take --seconds and the
    // requests that happen at a moment within it.
    const bool timed = cl.command == "simulate" || cl.command == "screenshot";
    bool seedGiven = false;
    // A failure carries no settings at all, so the caller cannot go on with a half-filled
    // CommandLine by mistake.
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help does not end the parse: the arguments after it are still checked, but a missing
        // file or action is forgiven further down.
        if (a == "--help" || a == "-h") {
            cl.help = true;
            continue;
        }
        // With any other command, --json falls through to the check for known options and is
        // refused there.
        if (a == "--json" && (cl.command == "simulate" || cl.command == "economy")) {
            cl.json = true;
            continue;
        }
        if (a == "--debug-panels") {
            cl.debugPanels = true;
            continue;
        }
        if (a == "--debug-overlay" && cl.command == "screenshot") {
            cl.debugOverlay = true;
            continue;
        }
        // For debug, words without two leading dashes fill the action first and then its
        // arguments: add-coins 500 gives the action add-coins and one argument. Options such as
        // --data-dir fall through to the shared handling below.
        if (cl.command == "debug") {
            if (a == "--list") {
                cl.debugList = true;
                continue;
            }
            // The action, then its arguments (a negative number is an argument, not an option).
            if (!a.starts_with("--")) {
                (cl.debugAction.empty() ? cl.debugAction : cl.debugArgs.emplace_back()) = a;
                continue;
            }
        }
        // The first word without a dash is the output file, wherever it stands among the options.
        // A second one falls through and is refused as unknown.
        if (!a.starts_with("-") && cl.command == "screenshot" && cl.screenshotFile.empty()) {
            cl.screenshotFile = a;
            continue;
        }
        // economy is dealt with entirely in this block and never reaches the shared options, so
        // --data-dir, --sandbox and --threads are errors for it.
        if (cl.command == "economy") {
            const bool option = a == "--players" || a == "--days" || a == "--profile" || a == "--chart" || a == "--seed";
            if (!option) return fail("unknown argument " + a + " for economy (see tilt-tower economy --help)");
            if (i + 1 >= args.size()) return fail(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--players" || a == "--days") {
                auto n = ParseCount(v);
                // The empty result is tested first, since reading it would be undefined. Both ends
                // of the range are allowed: 1 and 100000 pass, 0 and 100001 do not.
                if (!n || *n < 1 || *n > kMaxEconomyCount)
                    return fail(a + " takes a whole number from 1 to " + std::to_string(kMaxEconomyCount) + ", not " + v);
                (a == "--players" ? cl.players : cl.days) = *n;
            } else if (a == "--profile") {
                cl.profile = v;
            } else if (a == "--chart") {
                cl.chartFile = v;
            } else {
                // Only --seed can get here, because the check above let five names through and the
                // other four are handled. A new option added there needs its own branch before
                // this one.
                auto seed = ParseSeed(v);
                if (!seed) return fail("--seed takes a whole number, not " + v);
                cl.seed = *seed;
                seedGiven = true;
            }
            continue;
        }
        // Each group is tied to its commands, so a misplaced option is reported rather than
        // ignored: "play --seconds 5" is refused. An option added here also needs a branch below,
        // or it ends in the final else and is read as a number.
        const bool known = a == "--data-dir" || a == "--sandbox" || a == "--seed" || a == "--threads" ||
                           (timed && (a == "--seconds" || a == "--press" || a == "--drag" || a == "--debug" || a == "--scene")) ||
                           (cl.command == "simulate" && (a == "--tap-rate" || a == "--pieces")) ||
                           (cl.command == "screenshot" && a == "--size");
        if (!known) return fail("unknown argument " + a + " for " + cl.command + " (see tilt-tower " + cl.command + " --help)");
        // The next argument is taken as the value whatever it looks like, so "--seconds -1" gets
        // as far as the number check and its message.
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--data-dir") {
            cl.dataDir = v;
        } else if (a == "--sandbox") {
            cl.sandboxFile = v;
        } else if (a == "--press") {
            std::string error;
            // Only the form is checked here. Whether a button of that name exists shows when the
            // press runs.
            auto press = TimedRequest::Parse(v, error);
            if (!press) return fail("--press takes NAME[@SECONDS] (" + error + ")");
            cl.presses.push_back(*press);
        } else if (a == "--drag") {
            std::string error;
            auto drag = TimedRequest::Parse(v, error);
            // The points are parsed only as a test, and the text is what is kept. Emptying drag
            // lets both kinds of failure share one message, and it ensures that the points of each
            // stored drag parse, which the check of its length relies on.
            if (drag && !ParseDragPoints(drag->value, error)) drag.reset();
            if (!drag) return fail("--drag takes \"X,Y X,Y ...[@SECONDS]\" in pixels from the top-left corner (" + error + ")");
            cl.drags.push_back(*drag);
        } else if (a == "--debug") {
            std::string error;
            auto request = TimedRequest::Parse(v, error);
            if (!request) return fail("--debug takes \"ACTION ARGS[@SECONDS]\" (" + error + ")");
            // The request is checked before it is stored, so one that CheckDebugRequest objects to
            // ends the parse before any game time is played.
            if (error = CheckDebugRequest(*request); !error.empty()) return fail("--debug: " + error);
            cl.debugRequests.push_back(*request);
        } else if (a == "--scene") {
            cl.scene = v;
        } else if (a == "--pieces") {
            cl.piecesFile = v;
        } else if (a == "--size") {
            auto size = ParseSize(v);
            if (!size) return fail("--size takes WIDTHxHEIGHT in pixels, e.g. 1080x1920, not " + v);
            std::tie(cl.width, cl.height) = *size;
        } else if (a == "--threads") {
            cl.threads = ParseThreads(v);
            if (!cl.threads)
                return fail("--threads takes a whole number from 1 to " + std::to_string(engine::Jobs::kMaxThreads) + ", not " + v);
        } else if (a == "--seed") {
            auto seed = ParseSeed(v);
            if (!seed) return fail("--seed takes a whole number, not " + v);
            cl.seed = *seed;
            seedGiven = true;
        } else {
            // Of the known options only --seconds and --tap-rate are left here. They share the
            // parser for numbers of 0 or more, and each then has its own upper limit.
            auto n = ParseNonNegative(v);
            if (!n) return fail(a + " takes a number of 0 or more, not " + v);
            // The limit itself passes: 2678400 is 31 days of 86400 seconds, and only a larger
            // value is refused.
            if (a == "--seconds" && *n > CommandLine::kMaxSeconds)
                return fail("--seconds takes at most 2678400 (31 days), not " + v);
            if (a == "--tap-rate" && *n > CommandLine::kMaxTapRate)
                return fail("--tap-rate takes at most 10000 taps a second, not " + v);
            (a == "--seconds" ? cl.seconds : cl.tapRate) = *n;
        }
    }
    // Help is exempt, so "screenshot --help" works without a file.
    if (!cl.help && cl.command == "screenshot" && cl.screenshotFile.empty())
        return fail("screenshot needs the file to write, e.g. tilt-tower screenshot out.png");
    // Either an action or --list will do, and help needs neither.
    if (!cl.help && cl.command == "debug" && cl.debugAction.empty() && !cl.debugList)
        return fail("debug needs an action, e.g. tilt-tower debug add-coins 500 (tilt-tower debug --list shows them)");
    // A press exactly at the end is allowed: in a run of 10 seconds @10 passes and @10.5 does not.
    // A press without a time is skipped, as AddPresses works its time out from the length of the
    // run.
    for (const TimedRequest& press : cl.presses)
        if (press.time && *press.time > cl.seconds)
            return fail("--press " + press.value + "@" + FormatSeconds(*press.time) + " comes after the end of the run (" +
                        FormatSeconds(cl.seconds) + " s)");
    for (const TimedRequest& drag : cl.drags) {
        std::string ignored;
        // The result is read without a test because the option loop stored only drags whose points
        // parse, so the same text gives points again here.
        const double frames = DragFrames(ParseDragPoints(drag.value, ignored)->size());
        // A drag must end within the run, not just start in it, at 60 frames a second: 30 frames
        // from 9.5 end at 10 and just fit a run of 10 seconds. The 1e-9 keeps rounding in the
        // division and the sum from refusing such an exact fit.
        if (drag.time && *drag.time + frames / 60 > cl.seconds + 1e-9)
            return fail("--drag " + drag.value + "@" + FormatSeconds(*drag.time) + " ends after the end of the run (" +
                        FormatSeconds(cl.seconds) + " s; a drag takes a frame per point)");
    }
    // The same limit as for a press. A request without a time has nothing to compare, since it
    // runs at the start.
    for (const TimedRequest& request : cl.debugRequests)
        if (request.time && *request.time > cl.seconds)
            return fail("--debug " + request.value + "@" + FormatSeconds(*request.time) +
                        " comes after the end of the run (" + FormatSeconds(cl.seconds) + " s)");
    // Only the windowed game draws a new seed; the other commands keep the fixed default, so the
    // same arguments start from the same seed. seedGiven is needed because the value alone could
    // not tell an explicit --seed from the default.
    if (!seedGiven && cl.command == "play") cl.seed = engine::Random::EntropySeed();
    return {cl, ""};
}

// Builds the help for one command from its own text and the shared blocks, so an option that
// several commands take is described once. The limits and defaults quoted here are plain text and
// do not follow the constants: a change to kMaxSeconds, kMaxTapRate or a default has to be
// repeated in these strings and, for the two limits, in the error messages above.
std::string UsageText(const std::string& command) {
    const std::string common =
        "  --data-dir DIR   where the game keeps its files (default $XDG_DATA_HOME/tilt-tower)\n"
        "  --seed S         seed of the random generator (default: 1 for simulate and\n"
        "                   screenshot, a new one on every start of the window)\n"
        "  --sandbox FILE   settings of the desktop service sandbox\n"
        "  --threads N      worker threads for the physics (default: as many as the machine has)\n"
        "  --debug-panels   the developer panels (F1 in the window, debug) in a Release build too\n"
        "  --help           this text\n";
    // Goes to simulate and screenshot only, the two commands for which the parser accepts --press,
    // --drag and --debug.
    const std::string press =
        "  --press NAME[@T] at T seconds of game time (default: half a second before the end),\n"
        "                   tap the centre of the active button named NAME; repeatable. An\n"
        "                   unknown or covered NAME stops the run (exit 2), listing the active\n"
        "                   buttons after the line's last colon\n"
        "  --drag \"X,Y X,Y ...[@T]\"\n"
        "                   at T seconds of game time (default: so that it ends half a second\n"
        "                   before the end), one pointer drag: down at the first point, on to\n"
        "                   the next point each frame, up at the last; screen pixels from the\n"
        "                   top-left corner, as the picture shows them; repeatable\n"
        "  --debug \"ACTION ARGS[@T]\"\n"
        "                   at T seconds of game time (default: at the start), run a developer\n"
        "                   action (tilt-tower debug --list); repeatable. An action that refuses\n"
        "                   stops the run (exit 2)\n";
    // The compiler joins neighbouring literals by itself; the + is needed only where the text
    // meets the strings press and common.
    if (command == "simulate")
        return "usage: tilt-tower simulate [--seconds N] [--tap-rate R] [--seed S] [--scene NAME] [--json]\n"
               "                           [--pieces FILE] [--press NAME[@T]]... [--drag \"X,Y ...[@T]\"]...\n"
               "                           [--debug \"ACTION ARGS[@T]\"]...\n"
               "Plays headless for N seconds of game time (default 60, at most 2678400, 31 days) and\n"
               "prints a report. On the board it taps R times a second (default 2, at most 10000); in\n"
               "LuckyDrawScene, entered through the HUD right after start-up, it plays the slot\n"
               "machine, then the wheel, then the scratch cards, watching every ad.\n"
               "  --scene NAME     where to play: Main (default) or LuckyDrawScene\n"
               "  --json           the report as one JSON object on standard output\n"
               "  --pieces FILE    write every piece's trace to FILE as CSV: kind (coin ID), how it\n"
               "                   came (tap, cash_prize, coin_prize, fruit, super_shake, big_coin,\n"
               "                   layout, restored, placed), born and left (game seconds), exit (box,\n"
               "                   ledge, side, cleared by a level-up, or board: still there)\n" +
               press + common;
    if (command == "screenshot")
        return "usage: tilt-tower screenshot OUT.png [--seconds N] [--scene NAME] [--size WxH] [--press NAME[@T]]...\n"
               "                           [--drag \"X,Y ...[@T]\"]... [--debug \"ACTION ARGS[@T]\"]... [--debug-overlay]\n"
               "Plays N seconds (default 60, at most 2678400) offscreen, tapping as simulate does, and writes a\n"
               "picture of the screen. Needs no display; the data directory is a fresh temporary\n"
               "one unless --data-dir is given.\n"
               "  --scene NAME     the scene to show (default Main); LuckyDrawScene is entered\n"
               "                   through the HUD right after start-up\n"
               "  --size WxH       the picture's size in pixels (default 540x960)\n"
               "  --debug-overlay  the developer overlay open in the picture\n" +
               press + common;
    if (command == "stats")
        return "usage: tilt-tower stats\nPrints the statistics events sent so far, newest last.\n" + common;
    if (command == "debug")
        return "usage: tilt-tower debug ACTION [ARGS...] [--data-dir DIR] | tilt-tower debug --list\n"
               "Runs one developer action on a data directory headless (the player's own unless\n"
               "--data-dir is given), plays until its effect has played out and is saved, and exits.\n"
               "  --list           the actions with their parameters, ranges and help\n" +
               common;
    // Leaves out the common block because the parser refuses --data-dir, --sandbox and --threads
    // for economy, so this text lists the command's own options instead.
    if (command == "economy")
        return "usage: tilt-tower economy --players N --days D [--profile NAME] [--seed S] [--json] [--chart OUT.svg]\n"
               "Plays N players of each profile (casual, engaged, heavy; or only the one named) over D\n"
               "days each (defaults 100 and 30) on the game's real economy, with a statistical board\n"
               "measured from physics runs instead of physics and the cash-reward service in memory.\n"
               "Every grant is checked against the pools' day and lifetime limits (a broken one stops\n"
               "the run: exit 1, one line naming the player, the day and the pool). Prints, per\n"
               "profile, cash and service coins per player-day, cash over the D days, who reaches\n"
               "the $20.00 redeem goal and when, and the pools that run dry first.\n"
               "  --seed S         seed of the players (default 1); the same seed, the same report\n"
               "  --json           the report as one JSON object on standard output\n"
               "  --chart OUT.svg  cumulative cash by day per profile, with the $20.00 line\n"
               "Progress goes to standard error.\n";
    if (command == "play")
        return "usage: tilt-tower [play]\nStarts the game in a 540 x 960 window (resizable): tap the board to drop coins.\n"
               "F1 opens and closes the developer overlay (Debug builds, or with --debug-panels).\n" +
               common;
    // Reached for any name not matched above, an empty one included, so the caller always gets
    // some text. A new command needs a line here, a branch above and its name in IsCommand.
    return "usage: tilt-tower [play|simulate|screenshot|stats|debug|economy] [options]\n"
           "  play         the game in a window (the default)\n"
           "  simulate     plays headless and prints a report\n"
           "  screenshot   plays offscreen and writes a PNG\n"
           "  stats        the statistics events sent so far\n"
           "  debug        runs one developer action on a data directory\n"
           "  economy      many players over many days on the real economy, no physics\n"
           "Run tilt-tower COMMAND --help for a command's options.\n" +
           common;
}
