// Every sprite the art tool makes, in one table: its atlas, its name (the
// name game code gives engine::Image::sprite), its size in pixels, its
// nine-slice border and how it is painted. Add a row to add a sprite.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/AtlasWriter.h"
#include "tools/art/Raster.h"

namespace art {

struct SpriteRecipe {
    std::string atlas;  // "hud", "slot", "fruit", "coin", "luckydraw" or "scratch"
    std::string name;
    int width, height;  // pixels
    Border border;      // for Sliced images; zero for none
    std::function<void(Raster&)> paint;
};

std::vector<SpriteRecipe> SpriteTable();

}  // namespace art
