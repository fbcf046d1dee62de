#include "sandbox/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/Debug.h"

extern char** environ;

namespace sandbox {

void OpenInSystemBrowser(const std::string& url) {
    // Only links a browser or mail program opens; anything else could read as an option or a file.
    const bool link = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!link) {
        engine::Debug::LogWarning("not a web or mail link; not opened: " + url);
        return;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Debug::LogWarning("cannot open " + url + " (xdg-open: " + std::strerror(error) + ")");
        return;
    }
    // xdg-open hands the link over and exits; reap it without holding up the frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace sandbox
