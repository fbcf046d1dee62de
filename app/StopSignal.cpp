/*
 * Keeps the last stop signal in one atomic that the handler writes and the frame loops poll.
 */
#include "app/StopSignal.h"

#include <signal.h>

#include <atomic>

namespace StopSignal {

namespace {
std::atomic<int> gReceived{0};

// A handler may do very little safely, so it just stores the number and leaves the cleanup to
// normal code.
void OnSignal(int signal) { gReceived.store(signal, std::memory_order_relaxed); }
}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second request takes the default action
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Received() { return gReceived.load(std::memory_order_relaxed); }

// SIGINT is 2, which gives 130.
int ExitCode() { return 128 + Received(); }

}  // namespace StopSignal
