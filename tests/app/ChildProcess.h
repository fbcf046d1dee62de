// The tilt-tower executable run as a child process, for what only a whole
// process shows: exit paths, its terminal, its files.
//
//   apptest::ChildProcess game({"simulate", "--seconds", "1"}, {{"TMPDIR", dir}}, dir / "stderr.txt");
//   int status = game.Wait();
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace apptest {

class ChildProcess {
public:
    // `env` is set over the test's own environment (TILT_TOWER_LOG=0 unless
    // given); standard output goes nowhere, standard error to `stderrFile`
    // (nowhere when empty).
    ChildProcess(const std::vector<std::string>& args, std::map<std::string, std::string> env,
                 const std::filesystem::path& stderrFile = {}) {
        env.try_emplace("TILT_TOWER_LOG", "0");
        std::vector<std::string> envText;
        for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.contains(entry.substr(0, entry.find('=')))) envText.push_back(entry);
        }
        std::vector<std::string> argv = {TT_TILT_TOWER};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argvp = Pointers(argv), envp = Pointers(envText);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, stderrFile.empty() ? "/dev/null" : stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, TT_TILT_TOWER, &actions, nullptr, argvp.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Signal(int signal) { kill(pid_, signal); }
    // The wait status (WIFEXITED and the rest).
    int Wait() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) pid_ = -1;
        return status;
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> p;
        for (std::string& t : texts) p.push_back(t.data());
        p.push_back(nullptr);
        return p;
    }

    pid_t pid_ = -1;
};

}  // namespace apptest
