// The desktop's link opener refuses what is not a web or mail link, and
// without xdg-open says so in one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Debug.h"
#include "sandbox/SystemBrowser.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SystemBrowserTest, OnlyWebAndMailLinksGoToXdgOpenWhichMayBeMissing) {
    testsupport::TempDir emptyPath;  // a PATH on which no xdg-open is found
    const char* saved = std::getenv("PATH");
    const std::string path = saved ? saved : "";
    setenv("PATH", emptyPath.path().c_str(), 1);
    engine::LogCapture log;
    sandbox::OpenInSystemBrowser("--help");
    sandbox::OpenInSystemBrowser("/etc/passwd");
    sandbox::OpenInSystemBrowser("https://example.com/privacy");
    sandbox::OpenInSystemBrowser("mailto:help@example.com?subject=Tilt%20Tower");
    setenv("PATH", path.c_str(), 1);
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 4u) << "one line each";
    EXPECT_EQ(warnings[0], "not a web or mail link; not opened: --help");
    EXPECT_EQ(warnings[1], "not a web or mail link; not opened: /etc/passwd");
    EXPECT_EQ(warnings[2].rfind("cannot open https://example.com/privacy (xdg-open: ", 0), 0u) << warnings[2];
    EXPECT_EQ(warnings[3].rfind("cannot open mailto:", 0), 0u) << warnings[3];
}

}  // namespace
