/*
 * Resolves content paths against one process-wide root by trying extensions in the caller's order.
 */
#include "engine/Assets.h"

#include <string>

namespace engine {

namespace {
std::filesystem::path& Root() {
    // A static inside the function is constructed at first use, so static initialisers elsewhere
    // can set the root.
    static std::filesystem::path root = "content";
    return root;
}

bool StaysInside(std::string_view relative) {
    std::filesystem::path p{std::string(relative)};
    // Joining an absolute path would replace the root instead of extending it.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Whole components are compared: "SFX/../x" is refused, but "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

namespace Assets {
void SetRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& root() { return Root(); }

std::optional<std::filesystem::path> Find(std::string_view resourcePath, std::initializer_list<const char*> extensions) {
    if (resourcePath.empty() || !StaysInside(resourcePath)) return std::nullopt;
    for (const char* ext : extensions) {
        std::filesystem::path candidate = Root() / (std::string(resourcePath) + ext);
        // With an error code, a failed file check does not throw and counts as not found.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}
}  // namespace Assets

}  // namespace engine
