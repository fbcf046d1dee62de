#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

struct Case {
    std::vector<std::string> args;
    std::string command;  // expected command, or empty when an error is expected
    std::string errorPart;
};

TEST(CommandLineTest, ParsesCommandsAndRejectsWhatDoesNotApply) {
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
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        if (c.command.empty()) {
            EXPECT_FALSE(r.commandLine) << c.errorPart;
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        } else {
            ASSERT_TRUE(r.commandLine) << r.error;
            EXPECT_EQ(r.commandLine->command, c.command);
        }
    }
    ParseResult sim = ParseCommandLine({"simulate", "--seconds", "600", "--tap-rate", "2.5", "--seed", "9", "--json"});
    EXPECT_DOUBLE_EQ(sim.commandLine->seconds, 600);
    EXPECT_DOUBLE_EQ(sim.commandLine->tapRate, 2.5);
    EXPECT_EQ(sim.commandLine->seed, 9u);
    EXPECT_TRUE(sim.commandLine->json);
    EXPECT_FALSE(sim.commandLine->threads);
    EXPECT_EQ(ParseCommandLine({"simulate", "--threads", "4"}).commandLine->threads, 4);
    ParseResult shot = ParseCommandLine({"screenshot", "out.png", "--size", "1080x1920"});
    ASSERT_TRUE(shot.commandLine) << shot.error;
    EXPECT_EQ(shot.commandLine->width, 1080);
    EXPECT_EQ(shot.commandLine->height, 1920);
}

TEST(CommandLineTest, HelpIsAcceptedAnywhere) {
    ParseResult r = ParseCommandLine({"screenshot", "--help"});
    ASSERT_TRUE(r.commandLine);
    EXPECT_TRUE(r.commandLine->help);
    EXPECT_NE(UsageText("screenshot").find("OUT.png"), std::string::npos);
}

}  // namespace
