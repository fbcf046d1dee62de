/*
 * Locates the content directory and reads whole files from it. LoadText checks the path's
 * spelling, joins it to the directory and returns the first candidate that can be read.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Debug.h"

namespace platform {

namespace {

bool StaysInside(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;  // the file system would cut the path there
    const std::filesystem::path relative(text);
    if (relative.empty() || relative.has_root_name() || relative.has_root_directory()) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Turns away directories, which some systems let a stream open. With ec a failed lookup gives
    // false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

std::filesystem::path Resources::FindContentDir() {
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("TILT_TOWER_CONTENT_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app this tries /opt/game/content, then /opt/content.
        for (const char* up : {"..", "../.."}) {
            const std::filesystem::path candidate = executable.parent_path() / up / "content";
            if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
        }
    }
    return TT_CONTENT_DIR;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (!StaysInside(path)) {
        engine::Debug::LogWarning("refusing resource path outside the content directory: " + std::string(path));
        return std::nullopt;
    }
    const std::filesystem::path file = contentDir_ / std::filesystem::path(path);
    for (const char* extension : {"", ".json", ".txt"}) {
        std::filesystem::path candidate = file;
        // Appends without replacing an extension: "a.b" is tried as "a.b", "a.b.json" and
        // "a.b.txt", in that order.
        candidate += extension;
        if (std::optional<std::string> text = ReadRegularFile(candidate)) return text;
    }
    return std::nullopt;
}

}  // namespace platform
