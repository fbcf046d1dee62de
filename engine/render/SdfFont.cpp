/*
 * Bakes glyphs into a CPU copy of the font texture and sends that copy to the GPU on request. Get
 * answers from a cache and calls Bake on a miss; Bake places the new field in pixels_ and marks it
 * dirty, and Upload clears the mark. Load has to come first, with a GL context current: a glyph
 * asked for earlier is cached blank and stays blank.
 */
#include "engine/render/SdfFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Debug.h"

namespace engine::render {

namespace {
constexpr int kTextureSize = 1024;
constexpr float kBakeEm = 48.0f;  // pixels per em in the field
constexpr int kPadding = 8;       // field pixels around each glyph (kSpread × kBakeEm)
}  // namespace

struct SdfFont::Face {
    // stbtt_fontinfo points into these bytes, so they must live as long as info and stay
    // unchanged.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to field pixels
};

SdfFont::SdfFont() : pixels_(static_cast<size_t>(kTextureSize) * kTextureSize, 0) {}

SdfFont::~SdfFont() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SdfFont::Load(const std::filesystem::path& file, std::string& error) {
    auto face = std::make_unique<Face>();
    std::ifstream in(file, std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(in), {});
    if (face->data.empty() || !stbtt_InitFont(&face->info, face->data.data(), 0)) {
        error = "cannot read font " + file.string();
        return false;
    }
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakeEm);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    // The scale divided by kBakeEm turns font units into em: with 2048 units per em, 1024 units
    // are 24 field pixels, or 0.5 em.
    ascent_ = static_cast<float>(ascent) * face->scale / kBakeEm;
    descent_ = static_cast<float>(descent) * face->scale / kBakeEm;
    lineGap_ = static_cast<float>(gap) * face->scale / kBakeEm;
    face_ = std::move(face);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureSize, kTextureSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const SdfFont::Glyph& SdfFont::Get(char32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    // References into an unordered_map survive later insertions, so a returned glyph stays valid
    // while others are baked.
    return glyphs_.emplace(codepoint, Bake(codepoint)).first->second;
}

float SdfFont::Kerning(char32_t left, char32_t right) {
    if (!face_) return 0;
    int k = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * face_->scale / kBakeEm;
}

SdfFont::Glyph SdfFont::Bake(char32_t codepoint) {
    Glyph g;
    if (!face_) return g;
    const int cp = static_cast<int>(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, cp, &advance, &bearing);
    g.advance = static_cast<float>(advance) * face_->scale / kBakeEm;
    // The advance is already set, so text keeps its spacing when the texture has no room for the
    // shape.
    if (full_) return g;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline is stored as 128 and a pixel of distance is worth 128 / 8 = 16: four pixels
    // inside gives 192, eight outside gives 0.
    unsigned char* field = stbtt_GetCodepointSDF(&face_->info, face_->scale, cp, kPadding, 128,
                                                 128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!field) return g;  // blank glyph (a space)
    // Glyphs fill shelves from left to right. The one-texel gap keeps linear filtering from
    // picking up a neighbour.
    if (shelfX_ + w + 1 > kTextureSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kTextureSize) {
        full_ = true;
        Debug::LogWarning("SdfFont: glyph texture full; later glyphs are not drawn");
        stbtt_FreeSDF(field, nullptr);
        return g;
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(field + static_cast<ptrdiff_t>(y) * w, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(shelfY_ + y) * kTextureSize + shelfX_);
    stbtt_FreeSDF(field, nullptr);
    const float ts = static_cast<float>(kTextureSize);
    g.u0 = static_cast<float>(shelfX_) / ts;
    g.v0 = static_cast<float>(shelfY_) / ts;
    g.u1 = static_cast<float>(shelfX_ + w) / ts;
    g.v1 = static_cast<float>(shelfY_ + h) / ts;
    g.x0 = static_cast<float>(xoff) / kBakeEm;
    g.x1 = static_cast<float>(xoff + w) / kBakeEm;
    // stb measures yoff downwards from the baseline, hence the sign: yoff -40 with h 56 gives y1 =
    // 40/48 and y0 = -16/48.
    g.y1 = static_cast<float>(-yoff) / kBakeEm;
    g.y0 = static_cast<float>(-yoff - h) / kBakeEm;
    g.visible = true;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    dirty_ = true;
    return g;
}

void SdfFont::Upload() {
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends the whole texture, once for however many glyphs were baked since the last call.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTextureSize, kTextureSize, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
}

}  // namespace engine::render
