/*
 * Checks logging in three layers: the filter that folds repeated lines, the file that rotates by
 * size, and the Debug calls that feed both the file and the terminal. The filter is given its
 * times as numbers, so its cases need no waiting. File lines begin with the current time, so the
 * tests compare their endings. The Debug tests attach a file through ScopedLogFile, which receives
 * lines only while it is in scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/LogFile.h"
#include "engine/LogRepeatFilter.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Returns the lines without their newlines; a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LogRepeatFilterTest, RepeatsWithinASecondBecomeOneCountLine) {
    struct Arrival {
        const char* line;
        double seconds;
    };
    // The count leaves out the line already shown, so four arrivals give "repeated 3 times". In
    // the last case the gap from 0.5 to 2.0 is 1.5 s, so the pending count comes out first and the
    // line then shows anew.
    struct Case {
        const char* what;
        std::vector<Arrival> arrivals;
        std::vector<std::string> shown;  // after a final Flush
    };
    const Case cases[] = {
        {"different lines all show", {{"a", 0}, {"b", 0.1}, {"a", 0.2}}, {"a", "b", "a"}},
        {"a burst is one line and a count",
         {{"error: error", 0}, {"error: error", 0.01}, {"error: error", 0.02}, {"error: error", 0.5}},
         {"error: error", "(repeated 3 times)"}},
        {"the count comes before the next different line",
         {{"x", 0}, {"x", 0.1}, {"y", 0.2}},
         {"x", "(repeated 1 time)", "y"}},
        {"a steady stream, each within a second of the last, stays one line",
         {{"x", 0}, {"x", 0.9}, {"x", 1.8}, {"x", 2.7}},
         {"x", "(repeated 3 times)"}},
        {"after a pause of more than a second the line shows again",
         {{"x", 0}, {"x", 0.5}, {"x", 2.0}},
         {"x", "(repeated 1 time)", "x"}},
    };
    for (const Case& c : cases) {
        LogRepeatFilter filter;
        std::vector<std::string> shown;
        for (const Arrival& a : c.arrivals)
            for (std::string& out : filter.Next(a.line, a.seconds)) shown.push_back(out);
        // A count is held back until something ends the burst. Without this call, a burst at the
        // end of the arrivals would lose its count line.
        for (std::string& out : filter.Flush()) shown.push_back(out);
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(LogFileTest, EveryLineWithItsTimeAndLevelRotatedAtAMegabyteKeepingOneOldFile) {
    testsupport::TempDir dir;
    const auto path = dir / "tilt-tower.log";
    const std::string filler(1000, 'x');
    int written = 0;
    {
        LogFile file(path);
        ASSERT_TRUE(file.ok());
        file.Write(LogLevel::Info, "first");
        file.Write(LogLevel::Warning, "careful");
        file.Write(LogLevel::Error, "error");
        // Read while the log is still open, so each Write must have reached the file by the time
        // it returns.
        const std::vector<std::string> lines = Lines(path);
        ASSERT_EQ(lines.size(), 3u);
        // 2026-01-01 12:00:00.123 info: first
        EXPECT_EQ(lines[0].size(), std::string("2026-01-01 12:00:00.123 info: first").size()) << lines[0];
        EXPECT_TRUE(lines[0].ends_with(" info: first")) << lines[0];
        EXPECT_TRUE(lines[1].ends_with(" warning: careful")) << lines[1];
        EXPECT_TRUE(lines[2].ends_with(" error: error")) << lines[2];
        // A line is about 1036 bytes: 30 characters of time and level, a number of up to four
        // digits, a space, the filler and a newline. A megabyte thus holds roughly a thousand of
        // them.
        for (; written < 2500; ++written) file.Write(LogLevel::Info, std::to_string(written) + " " + filler);
    }
    // 2.5 MB of lines: two rotations; the current file and the one before hold the newest lines.
    EXPECT_LE(std::filesystem::file_size(path), static_cast<uintmax_t>(LogFile::kMaxBytes));
    EXPECT_LE(std::filesystem::file_size(dir / "tilt-tower.log.1"), static_cast<uintmax_t>(LogFile::kMaxBytes));
    EXPECT_FALSE(std::filesystem::exists(dir / "tilt-tower.log.2"));
    // The older file is read first so that the joined list runs from oldest to newest.
    std::vector<std::string> kept = Lines(dir / "tilt-tower.log.1");
    for (std::string& line : Lines(path)) kept.push_back(line);
    ASSERT_GT(kept.size(), 1000u) << "at least a full megabyte of the newest lines";
    // Numbers count back from the last one written: with 1500 lines kept, the first must be 1000
    // and the last 2499. A gap between the two files would shift every number on one side of it.
    for (size_t i = 0; i < kept.size(); ++i)  // the newest lines, none missing
        EXPECT_TRUE(kept[i].ends_with(" info: " + std::to_string(2500 - kept.size() + i) + " " + filler)) << i;
    // A reopened file carries on after what is there.
    {
        LogFile again(path);
        again.Write(LogLevel::Info, "again");
    }
    EXPECT_TRUE(Lines(path).back().ends_with(" info: again"));
}

// The log file gets every line; the terminal warnings and errors, information
// only while shown, and a burst of one line as that line and a count.
TEST(DebugLogTest, TheFileGetsEveryLineTheTerminalWhatThePlayerShouldSee) {
    testsupport::TempDir dir;
    const auto path = dir / "tilt-tower.log";
    std::string terminal;
    {
        ScopedLogFile file(path);
        ASSERT_TRUE(file.ok());
        // Covers all the logging below, and its text is taken before the scope closes.
        testsupport::StderrCapture capture;
        Debug::ShowInfoOnStderr(false);
        Debug::Log("rudidsandbox.3");
        // The file gets all 300 lines while the terminal gets one, and the count of 299 appears
        // when the different warning arrives.
        for (int i = 0; i < 300; ++i) Debug::LogError("error");
        Debug::LogWarning("no sound device; playing silently");
        Debug::ShowInfoOnStderr(true);
        Debug::Log("shown now");
        terminal = capture.Text();
    }
    EXPECT_EQ(terminal,
              "error: error\n(repeated 299 times)\nwarning: no sound device; playing silently\nshown now\n");
    const std::vector<std::string> lines = Lines(path);
    // 1 information line, 300 errors, 1 warning and 1 last information line make 303, so the
    // errors fill indices 1 to 300 and the warning sits at 301.
    ASSERT_EQ(lines.size(), 303u);
    EXPECT_TRUE(lines[0].ends_with(" info: rudidsandbox.3"));
    EXPECT_TRUE(lines[300].ends_with(" error: error"));
    EXPECT_TRUE(lines[301].ends_with(" warning: no sound device; playing silently"));
    // Without the scope, lines no longer reach the file.
    Debug::LogWarning("after");
    EXPECT_EQ(Lines(path).size(), 303u);
}

TEST(DebugLogTest, ALogFileThatCannotBeWrittenIsOneWarning) {
    // Set up before the file, because the warning is raised while the file is being opened.
    LogCapture log;
    ScopedLogFile file("/nonexistent-tilt-tower-dir/tilt-tower.log");
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent-tilt-tower-dir/tilt-tower.log"));
}

}  // namespace
