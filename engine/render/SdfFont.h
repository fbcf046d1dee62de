// A TrueType font (stb_truetype) whose glyphs are baked on first use as
// signed distance fields into one texture, so one bake serves every text
// size, and outlines come from the same field. Metrics are in em units
// (multiply by the font size).
//
//   SdfFont font;
//   if (!font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) ...
//   const SdfFont::Glyph& g = font.Get(U'A');
//   font.Upload();   // before drawing: sends newly baked glyphs to the GPU
//
// The field's value is 0.5 on the outline, growing inwards; `kSpread` em of
// distance on either side fit in the 0..1 range.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Gl.h"

namespace engine::render {

class SdfFont {
public:
    static constexpr float kSpread = 8.0f / 48.0f;  // em of distance from the outline to field 0 or 1

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle (v0 top)
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen on the baseline, em, y up
        float advance = 0;                     // em
        bool visible = false;                  // false for spaces and missing glyphs
    };

    SdfFont();
    ~SdfFont();
    SdfFont(const SdfFont&) = delete;
    SdfFont& operator=(const SdfFont&) = delete;

    bool Load(const std::filesystem::path& file, std::string& error);
    const Glyph& Get(char32_t codepoint);
    float Kerning(char32_t left, char32_t right);  // em
    float ascent() const { return ascent_; }       // em above the baseline
    float descent() const { return descent_; }     // em below it (negative)
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    GLuint texture() const { return texture_; }
    void Upload();

private:
    struct Face;
    Glyph Bake(char32_t codepoint);

    std::unique_ptr<Face> face_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;  // the texture's contents, one byte per texel
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool dirty_ = false, full_ = false;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    GLuint texture_ = 0;
};

}  // namespace engine::render
