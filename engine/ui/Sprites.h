// The registry of named sprites: which atlas holds each and its size in
// pixels. Content registers its atlases at start-up; Image::SetNativeSize and
// the renderer look sprites up here by name.
//
//   engine::Sprites::Register({"coin_icon", "hud", {0, 0, 96, 96}});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Edges of a sprite that a Sliced image keeps unstretched, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

struct SpriteInfo {
    std::string name;
    std::string atlas;    // the atlas image the sprite lies in
    Rect pixels;          // its place in the atlas, in pixels (x, y from the top-left)
    SpriteBorder border;  // nine-slice edges; all 0 stretches the whole sprite
};

namespace Sprites {
void Register(SpriteInfo sprite);
std::optional<SpriteInfo> Find(const std::string& name);
std::vector<std::string> Names();
void Clear();
}  // namespace Sprites

}  // namespace engine
