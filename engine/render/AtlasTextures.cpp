/*
 * Turns atlas names into premultiplied OpenGL textures and keeps them until destruction, so the GL
 * context must still be current then. Get does the decoding and upload once per name; mipmaps
 * follow at once, or in a later MakeMipmaps call when deferMipmaps is set.
 */
#include "engine/render/AtlasTextures.h"

#include <stb_image.h>

#include "engine/Assets.h"
#include "engine/Debug.h"

namespace engine::render {

AtlasTextures::~AtlasTextures() {
    for (auto& [name, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
}

const AtlasTextures::Entry* AtlasTextures::Get(const std::string& atlas) {
    if (auto it = entries_.find(atlas); it != entries_.end()) return it->second.texture ? &it->second : nullptr;
    // The entry goes in before the file is looked for, so a failure leaves texture 0 behind and
    // later calls return null without a retry or a second log. Rehashing an unordered_map does not
    // move its elements, so pointers already handed out stay valid.
    Entry& entry = entries_[atlas];
    auto file = Assets::Find("Atlas/" + atlas, {".png"});
    if (!file) {
        Debug::LogError("Renderer: no atlas image Atlas/" + atlas + ".png under " + Assets::root().string());
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Debug::LogError("Renderer: cannot read " + file->string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i) {
        stbi_uc* p = pixels + i * 4;
        // Adding 127 rounds to nearest: 200 at alpha 127 gives 25527 / 255 = 100, where plain
        // division would give 99.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<stbi_uc>((p[c] * p[3] + 127) / 255);
    }
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.width = w;
    entry.height = h;
    if (deferMipmaps) {
        // A maximum level of 0 lets the texture be sampled without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    } else {
        MakeMipmaps(entry);
    }
    return &entry;
}

void AtlasTextures::MakeMipmaps() {
    for (auto& [name, entry] : entries_)
        if (entry.texture && !entry.mipmapped) MakeMipmaps(entry);
}

void AtlasTextures::MakeMipmaps(Entry& entry) {
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // The art tool leaves 8 transparent pixels between sprites: two mip levels stay free of bleeding.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
    // The maximum level is set first because generation stops at it.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    entry.mipmapped = true;
}

}  // namespace engine::render
