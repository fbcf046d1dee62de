// Signed distance shapes for the art tool (pixels, negative inside, y down)
// and ways to combine them.
//
//   Shape button = RoundRect({10, 10, 280, 100}, 40);
//   Shape glossTop = Intersect(button, Ellipse({150, 20}, {170, 50}));
#pragma once

#include <string>
#include <vector>

#include "tools/art/Raster.h"

namespace art {

struct Box {
    float x, y, w, h;  // top-left corner and size
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundRect(Box box, float radius);
Shape Ring(Vec2 centre, float radius, float thickness);
// A closed polygon (any winding).
Shape Polygon(std::vector<Vec2> points);
// A regular star with `points` tips, the first pointing up.
Shape Star(Vec2 centre, float outer, float inner, int points, float turnDeg = 0);
// A line from a to b with round ends, `width` wide.
Shape Capsule(Vec2 a, Vec2 b, float width);
// A quadratic curve from a to c bent towards b, as a stroke of `width`.
Shape Curve(Vec2 a, Vec2 b, Vec2 c, float width);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);   // a without b
Shape Grow(Shape a, float by);      // outline: the shape grown by `by` pixels
Shape Move(Shape a, Vec2 by);
// Rotated by `deg` about `centre`.
Shape Rotate(Shape a, Vec2 centre, float deg);

}  // namespace art
