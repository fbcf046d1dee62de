// GPU copies of the game's writable textures (engine::WritableTexture): made
// whole the first time a texture is drawn, then brought up to date before
// each draw by sending only the rows applied since (glTexSubImage2D). No mip
// levels: a copy is sampled at its own size. Copies of textures that no
// longer exist are dropped by ReleaseUnused.
//
//   GLuint mask = textures.Get(image->mask);   // up to date
//   glBindTexture(GL_TEXTURE_2D, mask);
//
// Used by UiRenderer; not for game code.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/WritableTexture.h"
#include "engine/render/Gl.h"

namespace engine::render {

struct TextureUploadStats {
    int textures = 0;      // copies made whole
    int updates = 0;       // row updates sent
    int64_t rows = 0;      // rows sent, whole copies included
};

class WritableTextures {
public:
    WritableTextures() = default;
    ~WritableTextures();
    WritableTextures(const WritableTextures&) = delete;
    WritableTextures& operator=(const WritableTextures&) = delete;

    // The texture's GPU copy, up to date; 0 for a texture with no pixels.
    GLuint Get(const std::shared_ptr<WritableTexture>& texture);
    // Deletes the copies of textures that have gone.
    void ReleaseUnused();
    // What Get sent since the last ResetStats.
    const TextureUploadStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct Entry {
        std::weak_ptr<WritableTexture> texture;
        GLuint name = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;  // by WritableTexture::id()
    TextureUploadStats stats_;
};

}  // namespace engine::render
