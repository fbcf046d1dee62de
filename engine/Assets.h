// Where the engine finds files of the shipped content (sounds, atlases,
// fonts): one root folder, set at start-up by the program.
//
//   engine::Assets::SetRoot("/path/to/content");
//   auto wav = engine::Assets::Find("SFX/click", {".wav", ".ogg"});
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {

namespace Assets {
void SetRoot(std::filesystem::path root);
const std::filesystem::path& root();
// The file of a resource path (relative, without extension) with the first
// of `extensions` that exists. Paths that leave the root are refused.
std::optional<std::filesystem::path> Find(std::string_view resourcePath, std::initializer_list<const char*> extensions);
}  // namespace Assets

}  // namespace engine
