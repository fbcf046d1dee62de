/*
 * Paints distance shapes into premultiplied float pixels and converts them to bytes at the end.
 * Fill turns the shape's distance at each pixel centre into coverage, asks the paint for a
 * straight colour, and blends it over what is there; Draw does the same with a finished picture,
 * clipped at the borders. Later calls cover earlier ones, so call order is drawing order.
 */
#include "tools/art/Raster.h"

#include <algorithm>
#include <cmath>

namespace art {

Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f) {}

void Raster::Fill(const Shape& shape, const Paint& paint, float blur, Vec2 offset) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = shape(p - offset);
            float coverage;
            if (blur > 0) {
                // A smooth ramp over blur pixels on both sides of the edge: with blur 6, d = 6
                // gives 0, d = 0 gives 0.5 and d = -6 gives 1.
                float t = std::clamp((blur - d) / (2 * blur), 0.0f, 1.0f);
                coverage = t * t * (3 - 2 * t);
            } else {
                coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            }
            if (coverage <= 0) continue;
            // The paint sees the unmoved point, so offset shifts the shape but not its gradient.
            Rgba c = paint(p);
            float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
            float* px = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
            px[0] = c.r * a + px[0] * (1 - a);
            px[1] = c.g * a + px[1] * (1 - a);
            px[2] = c.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
}

void Raster::Draw(const Raster& other, int ox, int oy) {
    for (int y = 0; y < other.height_; ++y)
        for (int x = 0; x < other.width_; ++x) {
            int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const float* s = &other.pixels_[(static_cast<size_t>(y) * static_cast<size_t>(other.width_) + static_cast<size_t>(x)) * 4];
            float* d = &pixels_[(static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)) * 4];
            // The source is premultiplied already; over an empty target this is a plain copy.
            for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * (1 - s[3]);
        }
}

std::vector<uint8_t> Raster::ToRgba8() const {
    std::vector<uint8_t> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        float a = std::clamp(pixels_[i + 3], 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c) {
            // Alpha is divided out again; a clear pixel becomes black instead of dividing by zero.
            float straight = a > 0 ? pixels_[i + static_cast<size_t>(c)] / a : 0.0f;
            out[i + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
        }
        out[i + 3] = static_cast<uint8_t>(std::lround(a * 255));
    }
    return out;
}

Paint Solid(Rgba c) {
    return [c](Vec2) { return c; };
}

Paint Linear(Vec2 p0, Rgba a, Vec2 p1, Rgba b) {
    Vec2 d = p1 - p0;
    // Keeps equal points from dividing by zero.
    float len2 = std::max(d.x * d.x + d.y * d.y, 1e-6f);
    return [=](Vec2 p) {
        Vec2 q = p - p0;
        float t = std::clamp((q.x * d.x + q.y * d.y) / len2, 0.0f, 1.0f);
        return a.Mix(b, t);
    };
}

Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec2 p) {
        Vec2 q = p - centre;
        float t = std::clamp(std::sqrt(q.x * q.x + q.y * q.y) / std::max(radius, 1e-3f), 0.0f, 1.0f);
        return inner.Mix(outer, t);
    };
}

}  // namespace art
