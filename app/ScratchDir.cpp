#include "app/ScratchDir.h"

#include <unistd.h>

#include <system_error>

#include "platform/StoreError.h"

ScratchDir::ScratchDir(const std::string& prefix) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::string pattern = (temp / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw platform::StoreError("cannot make a temporary data folder under " + temp.string());
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
