/*
 * Turns a string into one distance shape. Lettering asks stb_truetype for a padded distance
 * picture of each glyph, places these along a pen position, merges them into a shared Field, and
 * returns a function that samples that grid and converts the value back to pixels.
 * LoadLetteringFont must have succeeded first, since both work on the one static Font. The
 * returned shape holds the grid by shared pointer, so copies are cheap and it outlives the call.
 */
#include "tools/art/Lettering.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace art {

namespace {
constexpr int kPadding = 14;  // pixels of distance kept around the glyphs
// Stored values are 128 on the edge and drop by 128 / 14, about 9.14, for each pixel outwards,
// reaching 0 at 14 pixels.
constexpr float kOnEdge = 128.0f, kPerPixel = 128.0f / kPadding;

struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};
Font& TheFont() {
    static Font font;
    return font;
}

// A distance grid covering the text; values as stb_truetype writes them.
struct Field {
    int w = 0, h = 0;
    float originX = 0, originY = 0;  // where grid (0, 0) lies in sprite pixels
    std::vector<float> v;
    float At(int x, int y) const {
        // Outside the grid the value 0 means 14 pixels away, so an outline plus its blur has to
        // stay within 14 or it would tint the whole picture.
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return v[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
};
}  // namespace

bool LoadLetteringFont(const std::string& ttfFile) {
    Font& f = TheFont();
    std::ifstream in(ttfFile, std::ios::binary);
    // info keeps pointing into this buffer, so the bytes live beside it in the static Font.
    f.data.assign(std::istreambuf_iterator<char>(in), {});
    if (f.data.empty() || !stbtt_InitFont(&f.info, f.data.data(), 0)) {
        std::fprintf(stderr, "art: cannot read font %s\n", ttfFile.c_str());
        return false;
    }
    return true;
}

Shape Lettering(const std::string& text, Vec2 centre, float size) {
    Font& f = TheFont();
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, size);
    // Lay out on a baseline at y = 0, then centre the ink box.
    struct Placed {
        int x0, y0, w, h;
        std::vector<unsigned char> pixels;
    };
    std::vector<Placed> glyphs;
    float pen = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    for (size_t i = 0; i < text.size(); ++i) {
        int cp = static_cast<unsigned char>(text[i]);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, cp, &advance, &bearing);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&f.info, scale, cp, kPadding, static_cast<unsigned char>(kOnEdge),
                                                   kPerPixel, &w, &h, &xoff, &yoff);
        // A glyph without ink, such as a space, gives null; the pen still moves on below.
        if (sdf) {
            Placed p{static_cast<int>(std::lround(pen)) + xoff, yoff, w, h, std::vector<unsigned char>(sdf, sdf + w * h)};
            stbtt_FreeSDF(sdf, nullptr);
            minX = std::min(minX, p.x0 + kPadding);
            minY = std::min(minY, p.y0 + kPadding);
            maxX = std::max(maxX, p.x0 + w - kPadding);
            maxY = std::max(maxY, p.y0 + h - kPadding);
            glyphs.push_back(std::move(p));
        }
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < text.size())
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, cp, static_cast<unsigned char>(text[i + 1]))) * scale;
    }
    auto field = std::make_shared<Field>();
    if (glyphs.empty()) return [](Vec2) { return 1e9f; };
    const int gx0 = minX - kPadding, gy0 = minY - kPadding;
    field->w = maxX - minX + 2 * kPadding;
    field->h = maxY - minY + 2 * kPadding;
    field->v.assign(static_cast<size_t>(field->w) * static_cast<size_t>(field->h), 0.0f);
    for (const Placed& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                int fx = g.x0 + x - gx0, fy = g.y0 + y - gy0;
                if (fx < 0 || fy < 0 || fx >= field->w || fy >= field->h) continue;
                float& dst = field->v[static_cast<size_t>(fy) * static_cast<size_t>(field->w) + static_cast<size_t>(fx)];
                // Padded glyph boxes overlap; the larger value is the nearer edge, so max joins
                // neighbours.
                dst = std::max(dst, static_cast<float>(g.pixels[static_cast<size_t>(y * g.w + x)]));
            }
    // Ink 40 wide around x 64 gives 64 - 20 - 14 = 30, so the ink begins at 44.
    field->originX = centre.x - static_cast<float>(maxX - minX) / 2 - kPadding;
    field->originY = centre.y - static_cast<float>(maxY - minY) / 2 - kPadding;
    return [field](Vec2 p) {
        // Samples sit at pixel centres, hence the half.
        float gx = p.x - field->originX - 0.5f, gy = p.y - field->originY - 0.5f;
        int x = static_cast<int>(std::floor(gx)), y = static_cast<int>(std::floor(gy));
        float tx = gx - static_cast<float>(x), ty = gy - static_cast<float>(y);
        float v = (field->At(x, y) * (1 - tx) + field->At(x + 1, y) * tx) * (1 - ty) +
                  (field->At(x, y + 1) * (1 - tx) + field->At(x + 1, y + 1) * tx) * ty;
        return (kOnEdge - v) / kPerPixel;
    };
}

}  // namespace art
