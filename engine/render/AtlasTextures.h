// GPU textures of the sprite atlases, loaded on first use by atlas name from
// the asset root (Atlas/NAME.png) with stb_image. Colours are premultiplied
// by alpha on load, so filtering and mipmaps leave no dark fringes.
//
//   const AtlasTextures::Entry* hud = atlases.Get("hud");   // null if missing
//   glBindTexture(GL_TEXTURE_2D, hud->texture);
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace engine::render {

class AtlasTextures {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;  // pixels
    };

    AtlasTextures() = default;
    ~AtlasTextures();
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    // The atlas's texture; null (logged once) when its image cannot be read.
    const Entry* Get(const std::string& atlas);

private:
    std::unordered_map<std::string, Entry> entries_;  // texture 0: failed to load
};

}  // namespace engine::render
