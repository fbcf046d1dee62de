// Text resources shipped with the game, by path relative to the content
// directory.
//
//   platform::Resources resources;                  // the content directory found by FindContentDir()
//   std::optional<std::string> table = resources.LoadText("JsonFile/DaruDeze_CoinType");
//
// LoadText tries the path as given, then with ".json", then with ".txt", and
// gives the first regular file's text. A path that could leave the content
// directory (absolute, or with a ".." part) is refused with a warning; a
// resource that does not exist gives an empty optional silently.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Resources {
public:
    Resources() : Resources(FindContentDir()) {}
    explicit Resources(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // The first of: the environment variable TILT_TOWER_CONTENT_DIR;
    // <executable dir>/../content or <executable dir>/../../content when it
    // is a directory; the source tree's content/ folder of this build.
    static std::filesystem::path FindContentDir();

    std::optional<std::string> LoadText(std::string_view path) const;
    const std::filesystem::path& contentDir() const { return contentDir_; }

private:
    std::filesystem::path contentDir_;
};

}  // namespace platform
