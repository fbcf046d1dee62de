// One process per data directory: an advisory lock (flock) on the file
// "lock" in it, held while the object lives and released by the kernel when
// the process ends, however it ends. The file holds the holder's process id,
// so a second process can say who has the directory.
//
//   platform::DataDirLock lock(dataDir);   // throws StoreError when another process holds it
//
// The error is one line naming the directory and the other process:
//   the data directory /home/a/.local/share/tilt-tower is in use by another tilt-tower (process 4242)
#pragma once

#include <filesystem>

namespace platform {

class DataDirLock {
public:
    static constexpr const char* kFileName = "lock";

    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace platform
