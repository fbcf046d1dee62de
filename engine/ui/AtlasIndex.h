// Loads the sprite atlases that the art tool writes (content/Atlas/NAME.png
// with its index NAME.json) into engine::Sprites. The program calls LoadAll
// once at start-up, after setting the asset root; headless runs do too, so
// sprite sizes are known without drawing anything.
//
//   engine::AtlasIndex::LoadAll();                 // every Atlas/*.json
//   engine::Sprites::Find("btn_green")->atlas;     // "hud"
//
// Index format: {"atlas": "hud", "width": W, "height": H, "sprites":
//   {"btn_green": {"x": 0, "y": 0, "w": 300, "h": 120, "border": [l, b, r, t]}}}
// with x, y from the atlas's top-left corner; "border" may be left out.
#pragma once

#include <filesystem>

namespace engine {

namespace AtlasIndex {
// Registers the sprites of one index; returns how many, or -1 (with an error
// logged and nothing registered) when the file is missing or malformed.
int Load(const std::filesystem::path& indexFile);
// Loads every index in the asset root's Atlas folder, in name order; returns
// the number of sprites registered.
int LoadAll();
}  // namespace AtlasIndex

}  // namespace engine
