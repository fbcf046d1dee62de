/*
 * Keeps one GL texture per CPU-side pixel image, keyed by the image's id. The first Get uploads
 * the whole image; later ones send just the rows reported as changed. Entries hold the image
 * weakly, so a copy outlives its image until ReleaseUnused or the destructor deletes it. All of
 * this needs the GL context current.
 */
#include "engine/render/WritableTextures.h"

namespace engine::render {

static_assert(sizeof(WritableTexture::Pixel) == 4, "pixels are sent as packed RGBA bytes");

WritableTextures::~WritableTextures() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
}

GLuint WritableTextures::Get(const std::shared_ptr<WritableTexture>& texture) {
    // Zero is also what UiRenderer's batches take as "no mask".
    if (!texture || texture->width() == 0 || texture->height() == 0) return 0;
    const int w = texture->width();
    auto [it, made] = entries_.try_emplace(texture->id());
    Entry& entry = it->second;
    // Four-byte pixels make each row a multiple of 4, so rows are read without padding at any
    // width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (made) {
        entry.texture = texture;
        glGenTextures(1, &entry.name);
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture->TakeRowsToUpload();  // the copy is whole
        ++stats_.textures;
        stats_.rows += texture->height();
        return entry.name;
    }
    const WritableTexture::Rows rows = texture->TakeRowsToUpload();
    if (!rows.empty()) {
        // Binding happens just when something is sent, so callers can't rely on the returned
        // texture being bound.
        glBindTexture(GL_TEXTURE_2D, entry.name);
        // Rows are contiguous: with w = 8 and rows.first = 3, the upload starts at pixel 24.
        const WritableTexture::Pixel* first = texture->pixels().data() + static_cast<size_t>(rows.first) * static_cast<size_t>(w);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, w, rows.count, GL_RGBA, GL_UNSIGNED_BYTE, first);
        ++stats_.updates;
        stats_.rows += rows.count;
    }
    return entry.name;
}

void WritableTextures::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            // erase returns the next entry, which keeps the loop valid.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
