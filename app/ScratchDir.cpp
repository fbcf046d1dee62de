#include "app/ScratchDir.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/StoreError.h"

namespace {

// The live scratch folders, as fixed buffers a signal handler can read. A
// data directory is flat (the stores, their journals, the logs), so the
// handler removes its files and then the folder.
constexpr int kSlots = 8;
constexpr size_t kPathMax = 4096;
struct Slot {
    std::atomic<bool> used{false};
    char path[kPathMax] = {};
};
std::array<Slot, kSlots> gSlots;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPrevious[std::size(kFatalSignals)];

// Only system calls: it runs inside a signal handler.
void RemoveFlatFolder(const char* path) {
    const int dir = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    alignas(8) char buffer[4096];
    for (int pass = 0; pass < 4; ++pass) {  // removing while reading may skip entries
        lseek(dir, 0, SEEK_SET);
        bool removed = false;
        for (ssize_t n; (n = getdents64(dir, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
                removed |= unlinkat(dir, entry->d_name, 0) == 0;
            }
        }
        if (!removed) break;
    }
    close(dir);
    rmdir(path);
}

void OnFatalSignal(int signal) {
    for (Slot& slot : gSlots)
        if (slot.used.load()) RemoveFlatFolder(slot.path);
    // Die as the signal would have had it: the previous handler (a
    // sanitizer's report) or the default action.
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal) sigaction(signal, &gPrevious[i], nullptr);
    raise(signal);
}

void InstallFatalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_NODEFER;
        for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &gPrevious[i]);
    });
}

int TakeSlot(const std::string& path) {
    if (path.size() >= kPathMax) return -1;
    InstallFatalHandlers();
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = gSlots[static_cast<size_t>(i)];
        if (slot.used.load()) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true);
        return i;
    }
    return -1;
}

}  // namespace

ScratchDir::ScratchDir(const std::string& prefix) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::string pattern = (temp / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw platform::StoreError("cannot make a temporary data folder under " + temp.string());
    path_ = pattern;
    slot_ = TakeSlot(pattern);
}

ScratchDir::~ScratchDir() {
    if (slot_ >= 0) gSlots[static_cast<size_t>(slot_)].used.store(false);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
