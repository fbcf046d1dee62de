// A floating-point RGBA picture (premultiplied alpha) that the art tool paints
// shapes into. Shapes are signed distance functions in pixels (negative
// inside), so every edge is anti-aliased analytically: coverage is the part
// of a one-pixel band that lies inside.
//
//   Raster r(256, 256);
//   r.Fill(Circle({128, 128}, 100), Solid(Rgba::Hex(0xF5C542)));
//   r.Fill(Circle({128, 128}, 100), Solid({0, 0, 0, 0.4f}), /*blur=*/12, /*offset=*/{0, 8});
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
};

// A straight (not premultiplied) colour.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    Rgba Mix(Rgba o, float t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t}; }
    Rgba Scaled(float k) const { return {r * k, g * k, b * k, a}; }  // darker below 1, lighter above
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Signed distance in pixels at a point, negative inside. y grows downwards.
using Shape = std::function<float(Vec2)>;
// Colour of a fill at a point.
using Paint = std::function<Rgba(Vec2)>;

class Raster {
public:
    Raster(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Paints `shape` with `paint` over what is there. blur > 0 softens the
    // edge over that many pixels (shadows and glows); offset moves the shape.
    void Fill(const Shape& shape, const Paint& paint, float blur = 0, Vec2 offset = {});
    // Copies another raster over this one at (x, y).
    void Draw(const Raster& other, int x, int y);
    // 8-bit straight RGBA, rows from the top.
    std::vector<uint8_t> ToRgba8() const;

private:
    int width_, height_;
    std::vector<float> pixels_;  // premultiplied RGBA
};

Paint Solid(Rgba c);
// From `a` at point p0 to `b` at point p1, clamped beyond.
Paint Linear(Vec2 p0, Rgba a, Vec2 p1, Rgba b);
Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer);

}  // namespace art
