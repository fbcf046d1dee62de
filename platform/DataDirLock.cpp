/*
 * Takes an exclusive lock in the constructor and gives it up in the destructor, so the object's
 * lifetime is the time the directory is held. When the lock is taken, the constructor reads the id
 * the holder left in the file and puts it into the exception; when it succeeds, it writes its own
 * id there.
 */
#include "platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/StoreError.h"

namespace platform {

namespace {

// The holder's process id as the lock file gives it; empty when unreadable.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    // Reads one byte less than the buffer holds; a failed read gives -1 and so an empty text.
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // Anything but digits is dropped, so stray file content never reaches the error message.
    return text.find_first_not_of("0123456789") == std::string::npos ? text : "";
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kFileName;
    // There is no O_TRUNC, because the file may still name a live holder. O_CLOEXEC keeps a
    // program started by exec from inheriting the descriptor and holding the lock on.
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw StoreError("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for the holder.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since the calls below may change errno.
        const int error = errno;
        const std::string holder = error == EWOULDBLOCK ? HolderOf(fd_) : "";
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        close(fd_);
        if (error != EWOULDBLOCK)
            throw StoreError("cannot lock the data directory " + dir.string() + ": " + std::strerror(error));
        throw StoreError("the data directory " + dir.string() + " is in use by another tilt-tower" +
                         (holder.empty() ? std::string() : " (process " + holder + ")"));
    }
    // The id only names the holder in another process's message: the lock
    // holds without it.
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptying comes first: "17" written over "4242" would leave "17", a line break and "2", which
    // HolderOf rejects.
    const bool named = ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)named;
}

DataDirLock::~DataDirLock() {
    // Closing releases the lock; the file itself stays in the directory.
    if (fd_ >= 0) close(fd_);
}

}  // namespace platform
