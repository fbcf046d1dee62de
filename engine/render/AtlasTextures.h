// GPU textures of the sprite atlases, loaded on first use by atlas name from
// the asset root (Atlas/NAME.png) with stb_image. Colours are premultiplied
// by alpha on load, so filtering and mipmaps leave no dark fringes. While
// `deferMipmaps` is set, a texture made is drawn from its full-size image
// alone and its mipmaps wait for MakeMipmaps (the first ones made take a
// driver a long while, which the window's first frame does not wait for).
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
        bool mipmapped = false;
    };

    bool deferMipmaps = false;

    AtlasTextures() = default;
    ~AtlasTextures();
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    // The atlas's texture; null (logged once) when its image cannot be read.
    const Entry* Get(const std::string& atlas);
    // Makes the mipmaps that deferMipmaps held back.
    void MakeMipmaps();

private:
    static void MakeMipmaps(Entry& entry);

    std::unordered_map<std::string, Entry> entries_;  // texture 0: failed to load
};

}  // namespace engine::render
