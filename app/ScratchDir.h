// A fresh folder of its own under the system's temporary folder, removed
// with everything in it when the object goes: the data directory of a
// Session given none (simulate and screenshot, which must not touch the
// player's own).
//
//   ScratchDir scratch("tilt-tower");
//   ... scratch.path() ...
//
// A process that dies of a fatal signal (a crash, an abort) removes the files
// of its live scratch folders on the way out too, then dies of the same
// signal. Throws platform::StoreError when the folder cannot be made.
#pragma once

#include <filesystem>
#include <string>

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int slot_ = -1;  // its entry among the folders removed on a fatal signal, -1 for none
};
