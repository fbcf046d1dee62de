/*
 * Builds shapes as small functions that return a distance for a point, and combines them by
 * wrapping one function in another. Parameters are captured by value, so a shape stays usable
 * after its builder returns, and deeper nesting costs more per pixel. Polygon serves Star, and
 * SegmentDistance serves Capsule and Curve. Combined distances can be inexact away from the edge,
 * which shows as sharp corners when an Intersect is grown.
 */
#include "tools/art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    // h is where the nearest point lies along the segment, held to its ends, which gives round
    // caps.
    float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return Length(pa - ba * h);
}
}  // namespace

Shape Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return Length(p - c) - r; };
}

Shape Ellipse(Vec2 c, Vec2 radii) {
    return [=](Vec2 p) {
        Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        float k = Length(q);
        // Scaled by the gradient: close enough to a true distance near the edge.
        Vec2 g{q.x / (radii.x * std::max(k, 1e-6f)), q.y / (radii.y * std::max(k, 1e-6f))};
        return (k - 1) / std::max(Length(g), 1e-6f);
    };
}

Shape RoundRect(Box b, float r) {
    // The radius cannot exceed half the shorter side: a 280 x 100 box with radius 40 leaves half =
    // {100, 10}.
    r = std::min({r, b.w / 2, b.h / 2});
    Vec2 c = b.centre();
    Vec2 half{b.w / 2 - r, b.h / 2 - r};
    return [=](Vec2 p) {
        Vec2 d{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
        Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - r;
    };
}

Shape Ring(Vec2 c, float r, float t) {
    return [=](Vec2 p) { return std::fabs(Length(p - c) - r) - t / 2; };
}

Shape Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // Flips the sign for each edge the ray from p crosses; an odd count means inside.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape Star(Vec2 c, float outer, float inner, int points, float turnDeg) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate outer and inner; five tips give ten corners 36 degrees apart, from
        // straight up.
        float a = (turnDeg - 90.0f) * kPi / 180.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(std::move(v));
}

Shape Capsule(Vec2 a, Vec2 b, float width) {
    return [=](Vec2 p) { return SegmentDistance(p, a, b) - width / 2; };
}

Shape Curve(Vec2 a, Vec2 b, Vec2 c, float width) {
    // A chain of short segments along the curve.
    std::vector<Vec2> pts;
    for (int i = 0; i <= 24; ++i) {
        float t = static_cast<float>(i) / 24.0f;
        pts.push_back(a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + c * (t * t));
    }
    return [pts = std::move(pts), width](Vec2 p) {
        float d = 1e9f;
        for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - width / 2;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    // Negating b turns it inside out.
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape a, float by) {
    // Lowering the distance moves the edge out by `by`; a negative value shrinks.
    return [=](Vec2 p) { return a(p) - by; };
}

Shape Move(Shape a, Vec2 by) {
    return [=](Vec2 p) { return a(p - by); };
}

Shape Rotate(Shape a, Vec2 c, float deg) {
    // Turns the point backwards by deg, so the shape itself turns clockwise on screen for positive
    // deg.
    float s = std::sin(-deg * kPi / 180.0f), co = std::cos(-deg * kPi / 180.0f);
    return [=](Vec2 p) {
        Vec2 q = p - c;
        return a({c.x + q.x * co - q.y * s, c.y + q.x * s + q.y * co});
    };
}

}  // namespace art
