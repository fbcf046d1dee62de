/*
 * Checks the text that StatsReport makes from a data directory's stats.jsonl. One test has two
 * real launches of the main scene write the events, the next writes the file by hand to include a
 * broken line. The last test turns to the sandbox settings a Session reads as it starts. Sessions
 * on one directory follow each other and never overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/Session.h"
#include "app/StatsCommand.h"
#include "scenes/Scenes.h"
#include "sandbox/SandboxSettings.h"
#include "tests/support/TempDir.h"

namespace {

// Keeps only lines ended by a newline: "a\nb" gives just "a".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

TEST(StatsCommandTest, AHeadlessLaunchSendsTheStartUpEventsAndStatsListsThem) {
    testsupport::TempDir dir;
    for (int launch = 0; launch < 2; ++launch) {
        Session session({.dataDir = dir.path(), .clocks = Session::Clocks::GameTime});
        RegisterGameScenes(session.runtime());
        session.runtime().LoadSceneNow("Main");
        session.runtime().RunSeconds(5);
    }
    const std::vector<std::string> lines = Lines(StatsReport(dir.path()));
    std::vector<std::string> events;  // the event column of each event line
    for (const std::string& line : lines) {
        // Event lines are told by their date, whose fifth character is a dash. The length is
        // tested first, so that this index and the cut at 21, which drops the time, stay in range.
        if (line.size() < 40 || line[4] != '-') continue;
        std::istringstream in(line.substr(21));
        std::string protocol, funId, event;
        in >> protocol >> funId >> event;
        events.push_back(protocol + " " + event);
    }
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
              (std::vector<std::string>{"19 protocol_19", "103 push_enter", "103 push_coins_get"}));
    // The second launch: no first grant again.
    auto second = std::find(events.begin() + 1, events.end(), "19 protocol_19");
    // The search began one past the first event, so it found the start of the second launch and
    // not that of the first.
    ASSERT_NE(second, events.end());
    EXPECT_EQ(*(second + 1), "103 push_enter");
    EXPECT_EQ(std::count(events.begin(), events.end(), "103 push_coins_get"), 1);
    // The tally counts one of each per launch, hence 2. The spacing is part of the expected text.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  push_enter               2"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  protocol_19              2"), lines.end());
}

TEST(StatsCommandTest, NoEventsYetAndBrokenLinesAreSaid) {
    testsupport::TempDir dir;
    // With no file at all the report still has its heading line.
    EXPECT_EQ(Lines(StatsReport(dir.path())).at(0), "0 events in " + (dir / "stats.jsonl").string());
    std::ofstream(dir / "stats.jsonl")
        << R"({"time":0,"protocol":"af","event":"next_day","fields":["","","next_day"]})" << "\nnot json\n";
    const std::vector<std::string> lines = Lines(StatsReport(dir.path()));
    // The good event comes first, the note on the unreadable line is third and the tally last.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("af   -     next_day"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2], "1 unreadable line skipped");
    EXPECT_EQ(lines[3], "  next_day                 1");
}

TEST(StatsCommandTest, BadSandboxSettingsStopTheSession) {
    testsupport::TempDir dir;
    std::ofstream(dir / "sandbox.json") << R"({"fillRate": 1})";
    // The constructor throws, so the directory must be free again for the session opened below.
    EXPECT_THROW(Session({.dataDir = dir.path()}), sandbox::SandboxSettingsError);
    std::ofstream(dir / "sandbox.json", std::ios::trunc) << R"({"userType": 8})";
    std::ofstream(dir / "flag.json") << R"({"userType": 5})";
    Session session({.dataDir = dir.path(), .sandboxFile = dir / "flag.json"});
    // A file named in the options wins over the directory's own sandbox.json, which says 8.
    EXPECT_EQ(session.sandbox().settings().userType, 5);
}

}  // namespace
