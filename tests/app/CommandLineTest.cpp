/*
 * Checks how ParseCommandLine turns an argument list into either a command with its options or an
 * error text. Most tests walk a table whose rows hold the arguments and what must come of them; no
 * command is run. Errors are matched by a part of their text, so the wording around that part may
 * change but the part itself may not. Presses and drags come back as a text value with an optional
 * time, and the drag test passes that text on to ParseDragPoints to get the coordinates.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/CommandLine.h"
#include "app/PointerDrag.h"

namespace {

// Shared by the tables of this file. The press and drag tables hold errors only, so their command
// is empty and is not looked at.
struct Case {
    std::vector<std::string> args;
    std::string command;  // expected command, or empty when an error is expected
    std::string errorPart;
};

TEST(CommandLineTest, ParsesCommandsAndRejectsWhatDoesNotApply) {
    // Limits are pinned from both sides where the exact edge matters: 2678400 seconds, which is 31
    // days, is accepted and 2678401 is refused. Options are checked per command, so --tap-rate is
    // fine for simulate and unknown to play. "inf" fails as a number with the "0 or more" message,
    // while 1e18 is a valid number and fails on the maximum.
    const Case cases[] = {
        {{}, "play", ""},
        {{"simulate", "--seconds", "600", "--tap-rate", "2", "--seed", "1", "--json"}, "simulate", ""},
        {{"screenshot", "out.png", "--seconds", "5"}, "screenshot", ""},
        {{"stats", "--data-dir", "/tmp/x"}, "stats", ""},
        {{"screenshot"}, "", "needs the file"},
        {{"simulate", "--seconds"}, "", "--seconds needs a value"},
        {{"simulate", "--seconds", "-1"}, "", "0 or more"},
        {{"simulate", "--seconds", "ten"}, "", "0 or more"},
        {{"simulate", "--seed", "1.5"}, "", "whole number"},
        {{"play", "--tap-rate", "2"}, "", "unknown argument --tap-rate"},
        {{"stats", "--json"}, "", "unknown argument --json"},
        {{"dance"}, "", "unknown argument dance"},
        {{"screenshot", "out.png", "--size", "1080"}, "", "WIDTHxHEIGHT"},
        {{"screenshot", "out.png", "--size", "0x960"}, "", "WIDTHxHEIGHT"},
        {{"screenshot", "out.png", "--size", "540x960x2"}, "", "WIDTHxHEIGHT"},
        {{"screenshot", "out.png", "--size", "99999x960"}, "", "WIDTHxHEIGHT"},
        {{"simulate", "--size", "540x960"}, "", "unknown argument --size"},
        {{"simulate", "--threads", "4"}, "simulate", ""},
        {{"play", "--threads", "1"}, "play", ""},
        {{"simulate", "--threads", "0"}, "", "whole number from 1"},
        {{"simulate", "--threads", "two"}, "", "whole number from 1"},
        {{"simulate", "--threads", "1000"}, "", "whole number from 1"},
        {{"debug", "--list"}, "debug", ""},
        {{"debug", "--data-dir", "/tmp/x"}, "", "debug needs an action"},
        {{"debug", "add-coins", "5", "--seconds", "3"}, "", "unknown argument --seconds"},
        {{"simulate", "--debug-overlay"}, "", "unknown argument --debug-overlay"},
        {{"simulate", "--seconds", "2678400"}, "simulate", ""},
        {{"simulate", "--seconds", "2678401"}, "", "--seconds takes at most 2678400"},
        {{"simulate", "--seconds", "1e8"}, "", "--seconds takes at most 2678400"},
        {{"screenshot", "out.png", "--seconds", "1e8"}, "", "--seconds takes at most 2678400"},
        {{"simulate", "--tap-rate", "10000"}, "simulate", ""},
        {{"simulate", "--tap-rate", "1e9"}, "", "--tap-rate takes at most 10000"},
        {{"simulate", "--tap-rate", "1e18"}, "", "--tap-rate takes at most 10000"},
        {{"simulate", "--tap-rate", "inf"}, "", "0 or more"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        // An empty expected command selects the error check: there must be no command line, and
        // the error must contain the row's part.
        if (c.command.empty()) {
            EXPECT_FALSE(r.commandLine) << c.errorPart;
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        } else {
            // The assertion ends the test here when parsing failed, because the next line
            // dereferences the optional.
            ASSERT_TRUE(r.commandLine) << r.error;
            EXPECT_EQ(r.commandLine->command, c.command);
        }
    }
    // The fraction in 2.5 shows that the tap rate is not a whole number, unlike the seed, for
    // which the table refuses 1.5.
    ParseResult sim = ParseCommandLine({"simulate", "--seconds", "600", "--tap-rate", "2.5", "--seed", "9", "--json"});
    EXPECT_DOUBLE_EQ(sim.commandLine->seconds, 600);
    EXPECT_DOUBLE_EQ(sim.commandLine->tapRate, 2.5);
    EXPECT_EQ(sim.commandLine->seed, 9u);
    EXPECT_TRUE(sim.commandLine->json);
    // Without --threads the field stays empty, which keeps "not given" apart from any count; a
    // count of 0 is refused in the table above.
    EXPECT_FALSE(sim.commandLine->threads);
    EXPECT_EQ(ParseCommandLine({"simulate", "--threads", "4"}).commandLine->threads, 4);
    // The action's arguments may start with a hyphen, so "-5" must not be taken for an option, yet
    // the options behind it must still be recognised as such.
    ParseResult debug = ParseCommandLine({"debug", "add-coins", "-5", "--data-dir", "/tmp/x", "--debug-panels"});
    ASSERT_TRUE(debug.commandLine) << debug.error;
    EXPECT_EQ(debug.commandLine->debugAction, "add-coins");
    EXPECT_EQ(debug.commandLine->debugArgs, std::vector<std::string>{"-5"}) << "a negative number is an argument";
    EXPECT_TRUE(debug.commandLine->debugPanels);
    // Unequal sides show that the width comes first; a square size would hide a swap.
    ParseResult shot = ParseCommandLine({"screenshot", "out.png", "--size", "1080x1920"});
    ASSERT_TRUE(shot.commandLine) << shot.error;
    EXPECT_EQ(shot.commandLine->width, 1080);
    EXPECT_EQ(shot.commandLine->height, 1920);
}

// The window deals a new game on every start; the headless commands stay
// reproducible; --seed fixes any of them.
TEST(CommandLineTest, OnlyTheWindowSeedsFromEntropyByDefault) {
    struct SeedCase {
        std::vector<std::string> args;
        std::optional<uint64_t> seed;  // none: from entropy, different on each parse
    };
    // The optional keeps an explicit seed of 0 apart from no fixed seed: the last row must yield 0
    // and not the headless default of 1.
    const SeedCase cases[] = {
        {{}, std::nullopt},
        {{"play"}, std::nullopt},
        {{"play", "--seed", "5"}, 5},
        {{"simulate"}, 1},
        {{"simulate", "--seed", "7"}, 7},
        {{"screenshot", "out.png"}, 1},
        {{"screenshot", "out.png", "--seed", "0"}, 0},
    };
    for (const SeedCase& c : cases) {
        // Each list is parsed twice, since one parse cannot tell a fixed seed from a random one. A
        // fixed seed must come back both times, while a seed from entropy must differ between the
        // two.
        const uint64_t first = ParseCommandLine(c.args).commandLine->seed;
        const uint64_t second = ParseCommandLine(c.args).commandLine->seed;
        if (c.seed) {
            EXPECT_EQ(first, *c.seed);
            EXPECT_EQ(second, *c.seed);
        } else {
            EXPECT_NE(first, second) << "two starts of the window dealt the same game";
        }
    }
}

TEST(CommandLineTest, HelpIsAcceptedAnywhere) {
    // The output file is missing here, which is an error without --help, as the table of commands
    // shows. Help must win over that check.
    ParseResult r = ParseCommandLine({"screenshot", "--help"});
    ASSERT_TRUE(r.commandLine);
    EXPECT_TRUE(r.commandLine->help);
    EXPECT_NE(UsageText("screenshot").find("OUT.png"), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLineTest, PressesAreRepeatableTimedAndWithinTheRun) {
    // The presses keep the order they were given in, and a press without a time stays without one
    // instead of being filled in by the parser.
    ParseResult r = ParseCommandLine({"screenshot", "s.png", "--press", "SettingBtn", "--press", "CloseBtn@2.5",
                                      "--seconds", "5"});
    ASSERT_TRUE(r.commandLine) << r.error;
    ASSERT_EQ(r.commandLine->presses.size(), 2u);
    EXPECT_EQ(r.commandLine->presses[0].value, "SettingBtn");
    EXPECT_FALSE(r.commandLine->presses[0].time) << "the default moment is the run's to choose";
    EXPECT_EQ(r.commandLine->presses[1].time, 2.5);
    // The first row fails only by comparison with another option: 6 s is a well-formed time but
    // lies past the 5 s of the run. The second fails on the time itself, and the third because
    // stats takes no presses.
    const Case errors[] = {
        {{"simulate", "--press", "SettingBtn@6", "--seconds", "5"}, "", "after the end of the run"},
        {{"simulate", "--press", "SettingBtn@x"}, "", "NAME[@SECONDS]"},
        {{"stats", "--press", "SettingBtn"}, "", "unknown argument --press"},
    };
    for (const Case& c : errors) {
        ParseResult e = ParseCommandLine(c.args);
        EXPECT_FALSE(e.commandLine);
        EXPECT_NE(e.error.find(c.errorPart), std::string::npos) << e.error;
    }
}

}  // namespace

namespace {

TEST(CommandLineTest, DragsAreRepeatablePointListsThatEndWithinTheRun) {
    // A drag may be one point or several: blanks separate the points, a comma separates X from Y,
    // and the time after @ belongs to the whole list.
    ParseResult r = ParseCommandLine({"screenshot", "s.png", "--drag", "100,465 440.5,465", "--drag", "10,20@1.5",
                                      "--seconds", "3"});
    ASSERT_TRUE(r.commandLine) << r.error;
    ASSERT_EQ(r.commandLine->drags.size(), 2u);
    EXPECT_FALSE(r.commandLine->drags[0].time);
    EXPECT_EQ(r.commandLine->drags[1].time, 1.5);
    std::string error;
    const auto points = ParseDragPoints(r.commandLine->drags[0].value, error);
    ASSERT_TRUE(points) << error;
    // Exact comparison works because 440.5 has an exact float value.
    EXPECT_EQ(*points, (std::vector<engine::Vector2>{{100, 465}, {440.5f, 465}}));
    // Rows with a bad point expect the error to quote just that point, so "1,2 3,x" reports 3,x
    // and not the whole list. 1e39 is a valid double but exceeds the float range, which ends near
    // 3.4e38, and coordinates are floats.
    const Case errors[] = {
        {{"screenshot", "s.png", "--drag", "@1"}, "", "X,Y"},
        {{"screenshot", "s.png", "--drag", "100"}, "", "not 100"},
        {{"screenshot", "s.png", "--drag", "1,2 3,x"}, "", "not 3,x"},
        {{"screenshot", "s.png", "--drag", "nan,2"}, "", "not nan,2"},
        {{"screenshot", "s.png", "--drag", "1e39,2"}, "", "not 1e39,2"},
        // Three points take three frames: from 4.96 s they end after a run of 5 s.
        {{"simulate", "--drag", "1,1 2,2 3,3@4.96", "--seconds", "5"}, "", "ends after the end of the run"},
        {{"stats", "--drag", "1,1"}, "", "unknown argument --drag"},
    };
    for (const Case& c : errors) {
        ParseResult e = ParseCommandLine(c.args);
        EXPECT_FALSE(e.commandLine) << c.errorPart;
        EXPECT_NE(e.error.find(c.errorPart), std::string::npos) << e.error;
    }
}

}  // namespace
