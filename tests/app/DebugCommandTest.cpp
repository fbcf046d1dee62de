/*
 * Runs debug actions against a temporary data directory and checks their exit status, their output
 * and what they leave in the settings store. RunDebug writes to streams handed to it, so the tests
 * pass temporary files and read them back. The later tests take the same actions as timed
 * requests, first through the command line parser and then inside a simulated run, where a refusal
 * ends up in the report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DebugCommand.h"
#include "app/SimulateCommand.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

// Everything the data directory's settings file holds.
std::vector<std::pair<std::string, platform::SettingsValue>> StoreOf(const std::filesystem::path& dataDir) {
    return platform::SqliteSettingsStore::Open(dataDir / "settings.db")->Entries();
}

// What a call wrote to a stream.
class Captured {
public:
    Captured() : file_(std::tmpfile()) {}
    ~Captured() { std::fclose(file_); }
    std::FILE* get() { return file_; }
    std::string text() {
        // A stream needs a flush or a reposition between writing and reading. Rewinding also makes
        // the text start at the first byte written, so text() can be called again.
        std::fflush(file_);
        std::rewind(file_);
        std::string s;
        // c is an int so that EOF stays distinct from the byte 0xFF.
        for (int c; (c = std::fgetc(file_)) != EOF;) s.push_back(static_cast<char>(c));
        return s;
    }

private:
    std::FILE* file_;
};

TEST(DebugCommandTest, AnActionsEffectIsThereForTheNextRun) {
    testsupport::TempDir dir;
    Captured out;
    // Adding 500 gives 600, so a new data directory starts with a balance of 100.
    ASSERT_EQ(RunDebug({.action = "add-coins", .args = {"500"}, .dataDir = dir.path()}, out.get(), stderr), 0);
    EXPECT_EQ(out.text(), "add-coins: coin balance 600\n");
    // The second run shares only the data directory with the first, so the 600 must come from
    // there. A tap rate of 0 keeps taps out of the result.
    const SimulateReport report = RunSimulate({.seconds = 1, .tapRate = 0, .dataDir = dir.path()}, nullptr);
    EXPECT_EQ(report.coins, 600);
}

TEST(DebugCommandTest, BadInputIsOneLineNamingTheParameterAndChangesNothingInTheStore) {
    testsupport::TempDir dir;
    // One valid action runs first, so the bad ones are compared with a store that has already been
    // used.
    ASSERT_EQ(RunDebug({.action = "lock-fruit", .args = {"3"}, .dataDir = dir.path()}, stdout, stderr), 0);
    const auto before = StoreOf(dir.path());
    struct Case {
        std::string action;
        std::vector<std::string> args;
        std::string error;
    };
    // A missing argument is named by its position: "3", "4" fill X and Y, so Z is reported. The
    // last row is refused for another reason, as its arguments are right but its effect would end
    // with the process.
    const Case cases[] = {
        {"make-rich", {}, "no debug action named make-rich (tilt-tower debug --list shows them)"},
        {"add-coins", {}, "add-coins: AMOUNT is missing (a whole number from -1000000 to 1000000)"},
        {"add-coins", {"lots"}, "add-coins: AMOUNT must be a whole number from -1000000 to 1000000, not lots"},
        {"add-coins", {"2.5"}, "add-coins: AMOUNT must be a whole number from -1000000 to 1000000, not 2.5"},
        {"add-coins", {"5", "6"}, "add-coins: takes 1 argument (add-coins AMOUNT), not 2"},
        {"lock-fruit", {"25"}, "lock-fruit: FRUIT must be a whole number from 1 to 24, not 25"},
        {"add-items", {"sword", "3"}, "add-items: ITEM must be wall or shake, not sword"},
        {"drop-piece", {"3", "4"}, "drop-piece: Z is missing (a number from -3.5 to 3.5)"},
        {"drop-piece", {"3", "nan", "0"}, "drop-piece: X must be a number from 0 to 9.5, not nan"},
        {"currency", {"$", "U S"}, "currency: COUNTRY must be a text of 2 to 3 characters without blanks, not U S"},
        {"stop-pusher", {}, "stop-pusher: lasts for one run only; use it in the overlay or with --debug"},
    };
    for (const Case& c : cases) {
        Captured out, errors;
        // Bad input must return 2, where a successful action returns 0.
        EXPECT_EQ(RunDebug({.action = c.action, .args = c.args, .dataDir = dir.path()}, out.get(), errors.get()), 2)
            << c.error;
        EXPECT_EQ(errors.text(), "tilt-tower: " + c.error + "\n");
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(StoreOf(dir.path()), before) << c.error;
    }
}

TEST(DebugCommandTest, TimedDebugActionsAreCheckedWhenTheCommandLineIsRead) {
    // The blank belongs to the value: "add-coins 500@1" gives "add-coins 500" at 1 s, and the
    // action is split from its arguments later.
    ParseResult ok = ParseCommandLine({"simulate", "--seconds", "5", "--debug", "add-coins 500@1", "--debug", "roll-day"});
    ASSERT_TRUE(ok.commandLine) << ok.error;
    ASSERT_EQ(ok.commandLine->debugRequests.size(), 2u);
    EXPECT_EQ(ok.commandLine->debugRequests[0].value, "add-coins 500");
    EXPECT_EQ(ok.commandLine->debugRequests[0].time, 1.0);
    EXPECT_FALSE(ok.commandLine->debugRequests[1].time);
    // The first row has a valid time but a fruit outside 1 to 24, so the action's own arguments
    // are checked before any run starts.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"simulate", "--debug", "lock-fruit 0@1"}, "--debug: lock-fruit: FRUIT must be a whole number from 1 to 24, not 0"},
        {{"simulate", "--seconds", "5", "--debug", "roll-day@9"}, "comes after the end of the run"},
        {{"screenshot", "a.png", "--debug", "add-coins 5@soon"}, "the time after @ must be a number"},
        {{"stats", "--debug", "roll-day"}, "unknown argument --debug"},
    };
    for (const auto& [args, error] : bad) {
        ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.commandLine) << error;
        EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
    }
}

TEST(DebugCommandTest, ADebugActionThatRefusesMidRunStopsTheRun) {
    // The clear started at 1 s is still going at 2 s, so the second request is refused, 1 s before
    // the run's planned end. Moving the two times further apart could let the first clear finish
    // and the refusal vanish.
    const SimulateReport report = RunSimulate(
        {.seconds = 3, .tapRate = 0, .debugRequests = {{"clean-court", 1.0}, {"clean-court", 2.0}}}, nullptr);
    EXPECT_EQ(report.actionError, "--debug clean-court at 2 s: a court clear is already under way");
}

}  // namespace
