/*
 * Describes the sprites as recipes: atlas, name, size, border and a function that paints the
 * picture. SpriteTable at the end just builds the list; a picture appears when the caller runs
 * recipe.paint on a new, clear Raster of the recipe's size. Painters work from back to front,
 * usually shadow, outline, face and shine, because a later Fill covers earlier ones. Helpers such
 * as Outlined, Gloss and GoldCoin carry the shared look. Many painters use fixed coordinates for
 * the size in their row, so the two change together. Lettering needs its font loaded before the
 * painters run.
 */
#include "tools/art/SpriteTable.h"

#include <cmath>
#include <iterator>
#include <string>

#include "tools/art/Lettering.h"
#include "tools/art/Shapes.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk = Rgba::Hex(0x2B1A0E);  // dark brown outlines, softer than black

// Three tones of one colour: face top, face bottom, and the rim below.
struct Tone {
    Rgba light, base, dark;
};
// These constants are initialised in the order written, and kThemeTones further down copies five
// of them, so they have to stay above it. The button tables in SpriteTable store their addresses.
const Tone kGreen{Rgba::Hex(0x8DF25C), Rgba::Hex(0x2EA322), Rgba::Hex(0x1A6410)};
const Tone kBlue{Rgba::Hex(0x6FD3FF), Rgba::Hex(0x1F7BE0), Rgba::Hex(0x124B94)};
const Tone kOrange{Rgba::Hex(0xFFD35A), Rgba::Hex(0xF77E10), Rgba::Hex(0xA34A04)};
const Tone kGrey{Rgba::Hex(0xE2E5E8), Rgba::Hex(0x9CA3AA), Rgba::Hex(0x5E656C)};
const Tone kRed{Rgba::Hex(0xFF8A7A), Rgba::Hex(0xE2302A), Rgba::Hex(0x8C1510)};
const Tone kPurple{Rgba::Hex(0xD59CFF), Rgba::Hex(0x8A3FE0), Rgba::Hex(0x4E1E8C)};
const Tone kGold{Rgba::Hex(0xFFF0A0), Rgba::Hex(0xF2B21C), Rgba::Hex(0x9A6406)};

Vec2 Centre(const Raster& r) { return {static_cast<float>(r.width()) / 2, static_cast<float>(r.height()) / 2}; }

// Call this before painting the shape, which then hides all but the part that sticks out. With the
// defaults the dark reaches 5 + 6 = 11 pixels below the shape, so a sprite needs about that much
// room under it.
void Shadow(Raster& r, const Shape& s, float blur = 6, Vec2 offset = {0, 5}, float alpha = 0.35f) {
    r.Fill(s, Solid({0, 0, 0, alpha}), blur, offset);
}

// Vertical gradient over [top, bottom].
Paint Vertical(float top, Rgba a, float bottom, Rgba b) { return Linear({0, top}, a, {0, bottom}, b); }

// A shape with a dark outline, a vertical gradient and a soft drop shadow.
void Outlined(Raster& r, const Shape& s, float top, float bottom, Rgba light, Rgba base, float outline = 4,
              Rgba ink = kInk) {
    // The outline comes from painting a grown copy in ink and then the plain shape on top, so it
    // lies outside the shape's own size. With outline 4 the ink adds 4 pixels on each side and the
    // shadow reaches 4 + 4 + 4 = 12 below.
    Shadow(r, Grow(s, outline), 4, {0, 4}, 0.3f);
    r.Fill(Grow(s, outline), Solid(ink));
    r.Fill(s, Vertical(top, light, bottom, base));
}

// The gloss of a face: a white sheen over its upper part.
void Gloss(Raster& r, const Shape& face, Box box, float strength = 0.55f) {
    // An ellipse wider than the box, centred 12% down with a half height of 46%, cut to the face.
    // On a face 100 high it ends at 12 + 46 = 58, so the lower part stays matt.
    Shape sheen = Intersect(face, Ellipse({box.x + box.w / 2, box.y + box.h * 0.12f}, {box.w * 0.62f, box.h * 0.46f}));
    // The white has faded to 0.04 by 55% of the height, just before the ellipse ends at 58%, so no
    // hard lower line shows.
    r.Fill(sheen, Vertical(box.y, kWhite.WithAlpha(strength), box.y + box.h * 0.55f, kWhite.WithAlpha(0.04f)));
}

// A glossy pill button: shadow, darker rim showing as a lip below, gradient face, sheen.
void GlossyPill(Raster& r, Box body, const Tone& t) {
    float radius = body.h * 0.42f;
    Shape outer = RoundRect(body, radius);
    // For the button body {10, 8, 300, 116} the face becomes {15, 12, 290, 100}, which leaves 4
    // pixels of rim above it and 12 below: the lip.
    Box faceBox{body.x + 5, body.y + 4, body.w - 10, body.h - 16};
    Shape face = RoundRect(faceBox, radius - 5);
    Shadow(r, outer, 6, {0, 6});
    r.Fill(outer, Vertical(body.y, t.dark.Scaled(1.15f), body.y + body.h, t.dark.Scaled(0.75f)));
    r.Fill(face, Vertical(faceBox.y, t.light, faceBox.y + faceBox.h, t.base));
    Gloss(r, face, faceBox);
    // A thin light line along the bottom of the face, like light through the plastic.
    r.Fill(Subtract(face, Move(face, {0, -3})), Solid(t.light.WithAlpha(0.5f)));
}

void GlossyDisc(Raster& r, Vec2 c, float radius, const Tone& t) {
    Shape outer = Circle(c, radius);
    // The face sits 3 pixels higher and is 7 smaller in radius, so 4 pixels of rim show above and
    // 10 below. Glyphs for the disc are placed near this raised centre.
    Vec2 fc{c.x, c.y - 3};
    Shape face = Circle(fc, radius - 7);
    Shadow(r, outer, 6, {0, 5});
    r.Fill(outer, Vertical(c.y - radius, t.dark.Scaled(1.15f), c.y + radius, t.dark.Scaled(0.75f)));
    // The lightest point lies half a radius above the face's middle. At the lower edge of a disc
    // of radius 44 the mix is (22 + 37) / 70.4, about 0.84 of the way to base.
    r.Fill(face, Radial({fc.x, fc.y - radius * 0.5f}, radius * 1.6f, t.light, t.base));
    Gloss(r, face, {fc.x - radius + 7, fc.y - radius + 7, 2 * radius - 14, 2 * radius - 14});
}

// A white glyph with a soft dark outline, for drawing on buttons.
void WhiteGlyph(Raster& r, const Shape& s, Rgba edge = {0, 0, 0, 0.35f}) {
    // The dark edge is a copy grown by 3 and moved down by 3, so it shows mostly under the glyph.
    // It has to come before the white.
    r.Fill(Grow(s, 3), Solid(edge), 2, {0, 3});
    // The gradient spans the sprite's height and not the glyph's, so separate pieces painted by
    // several calls, like the speaker and its waves, shade as one.
    r.Fill(s, Vertical(0, kWhite, static_cast<float>(r.height()), Rgba::Hex(0xE8F0FF)));
}

// Lettering with an outline and a gradient; size is the em in pixels.
void Label(Raster& r, const std::string& text, Vec2 c, float size, Rgba light, Rgba base, float outline, Rgba ink = kInk) {
    // Lettering centres the visible ink on c, not the line of text, so a word without tall letters
    // still sits in the middle.
    Shape s = Lettering(text, c, size);
    Outlined(r, s, c.y - size * 0.4f, c.y + size * 0.4f, light, base, outline, ink);
}

// Raised decoration: a dark edge below-right, a light edge above-left, then the face.
void Embossed(Raster& r, const Shape& s, Rgba face, float depth = 3) {
    // Three copies of one shape: with depth 3 the dark one moves by (1.8, 3) and the light one by
    // (-1.2, -1.8). The face hides their middles, so thin crescents at the edges remain.
    r.Fill(s, Solid({0, 0, 0, 0.35f}), 1.5f, {depth * 0.6f, depth});
    r.Fill(s, Solid({1, 1, 1, 0.45f}), 1.0f, {-depth * 0.4f, -depth * 0.6f});
    r.Fill(s, Solid(face));
}

// ---- coins and money -----------------------------------------------------------

void GoldCoin(Raster& r, Vec2 c, float radius, const Tone& t, const Shape& emblem) {
    // Most sizes below are shares of radius, so one routine draws the coin of 14 pixels on a page
    // icon and the one of 136 on the cover. The shadow's 5 pixels do not scale.
    Shadow(r, Circle(c, radius), 5, {0, 5});
    r.Fill(Circle(c, radius), Vertical(c.y - radius, t.base, c.y + radius, t.dark));
    // With radius 54 the face is 45.4, which leaves a rim of 8.6 pixels in the darker gradient.
    // The light point lies up and to the left.
    r.Fill(Circle(c, radius * 0.84f), Radial({c.x - radius * 0.3f, c.y - radius * 0.4f}, radius * 1.6f, t.light, t.base));
    r.Fill(Ring(c, radius * 0.7f, radius * 0.06f), Solid(t.dark.WithAlpha(0.55f)));
    // The emblem is used where it is: the caller builds it around the same c, and nothing here
    // clips it to the face.
    Embossed(r, emblem, t.light.Mix(t.base, 0.35f), radius * 0.05f);
    // The shine is cut to the face first and softened afterwards, so with radius 54 it spreads
    // about 4 pixels past the cut.
    r.Fill(Intersect(Circle(c, radius * 0.84f), Ellipse({c.x - radius * 0.25f, c.y - radius * 0.45f}, {radius * 0.55f, radius * 0.3f})),
           Solid(kWhite.WithAlpha(0.35f)), radius * 0.08f);
}

void Banknote(Raster& r, Box b, float deg) {
    Vec2 c = b.centre();
    // The note, its inner line and its lettering turn about the same c by the same angle, which
    // keeps them aligned. The disc needs no turn because it is round.
    Shape note = Rotate(RoundRect(b, 8), c, deg);
    Shadow(r, note, 4, {0, 4}, 0.3f);
    r.Fill(Grow(note, 3), Solid(Rgba::Hex(0x1E5E1A)));
    // Gradients are not turned with the shape: this one runs straight down the sprite between the
    // unturned top and bottom of b.
    r.Fill(note, Vertical(b.y, Rgba::Hex(0x9BE58A), b.y + b.h, Rgba::Hex(0x3FA33A)));
    // Two rounded boxes inset by 6 and 9 differ by a 3-pixel line; subtracting the inner one
    // leaves just that line, following the note's edge.
    r.Fill(Rotate(Subtract(RoundRect({b.x + 6, b.y + 6, b.w - 12, b.h - 12}, 5), RoundRect({b.x + 9, b.y + 9, b.w - 18, b.h - 18}, 4)), c, deg),
           Solid(Rgba::Hex(0xDFF7D6, 0.8f)));
    Shape disc = Circle(c, b.h * 0.3f);
    r.Fill(disc, Solid(Rgba::Hex(0xDFF7D6)));
    r.Fill(Rotate(Lettering("$", c, b.h * 0.5f), c, deg), Solid(Rgba::Hex(0x2C7F28)));
}

// ---- icons -------------------------------------------------------------------------

Shape Gear(Vec2 c, float radius, int teeth) {
    // The body ends at 0.78 of the radius and a tooth runs inwards from 1.0 to 0.5, so they
    // overlap by 0.28 and no gap opens at the roots.
    Shape g = Circle(c, radius * 0.78f);
    for (int i = 0; i < teeth; ++i) {
        float deg = 360.0f * static_cast<float>(i) / static_cast<float>(teeth);
        Shape tooth = RoundRect({c.x - radius * 0.16f, c.y - radius, radius * 0.32f, radius * 0.5f}, radius * 0.06f);
        // Each pass wraps the gear so far in another Union. Eight teeth stand 45 degrees apart,
        // starting from the one at the top.
        g = Union(g, Rotate(tooth, c, deg));
    }
    // The hole is cut last, out of the finished union; at 0.32 it lies inside the teeth's inner
    // end at 0.5 and so touches none of them.
    return Subtract(g, Circle(c, radius * 0.32f));
}

void WallIcon(Raster& r) {
    Vec2 c = Centre(r);
    Box area{14, 22, 100, 86};
    Shape clip = RoundRect(area, 12);
    Shadow(r, clip, 5, {0, 5});
    r.Fill(Grow(clip, 4), Solid(kInk));
    r.Fill(clip, Solid(Rgba::Hex(0x7A4A2A)));  // mortar
    const float bw = 30, bh = 18;
    for (int row = 0; row < 5; ++row) {
        float y = area.y + 2 + static_cast<float>(row) * (bh + 3);
        // Odd rows move left by half a brick, 15 pixels. Column 0 of row 1 then starts at 14 + 2 -
        // 15 = 1, and the clip cuts it at the wall's edge, 14.
        float shift = row % 2 ? -bw / 2 : 0;
        for (int col = -1; col < 5; ++col) {
            float x = area.x + 2 + shift + static_cast<float>(col) * (bw + 3);
            Shape brick = Intersect(RoundRect({x, y, bw, bh}, 4), clip);
            Rgba tone = (row + col) % 3 == 0 ? Rgba::Hex(0xF08A4B) : Rgba::Hex(0xE0703A);
            r.Fill(brick, Vertical(y, tone.Scaled(1.15f), y + bh, tone.Scaled(0.8f)));
        }
    }
    Gloss(r, clip, area, 0.3f);
    (void)c;
}

void ShakeIcon(Raster& r) {
    Vec2 c = Centre(r);
    // A small stack of coins between motion marks.
    for (int i = 2; i >= 0; --i) {
        // With the centre at 64 the coins have y 54, 70 and 86, painted from the top one down. The
        // middle one is pushed 6 to the left and the others 4 to the right, for an uneven stack.
        float y = c.y + 22 - static_cast<float>(i) * 16;
        float x = c.x + (i == 1 ? -6.0f : 4.0f);
        Shape side = RoundRect({x - 30, y - 10, 60, 22}, 11);
        r.Fill(Grow(side, 3), Solid(kInk));
        r.Fill(side, Vertical(y - 10, kGold.base, y + 12, kGold.dark));
        Shape top = Ellipse({x, y - 4}, {28, 9});
        r.Fill(top, Radial({x - 8, y - 8}, 34, kGold.light, kGold.base));
    }
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 2; ++k) {
            float x = c.x + side * (44 + static_cast<float>(k) * 11);
            // A curve goes halfway towards its middle point. On the right the outer arc starts at
            // 119, bulges to 123, and half its width plus the ink, 3 + 2, brings it to 128, the
            // sprite's edge; there is no room to move it out.
            Shape arc = Curve({x, c.y - 22 + static_cast<float>(k) * 4}, {x + side * 8, c.y}, {x, c.y + 22 - static_cast<float>(k) * 4}, 6);
            r.Fill(Grow(arc, 2), Solid(kInk));
            r.Fill(arc, Solid(kWhite));
        }
}

void GiftIcon(Raster& r) {
    Vec2 c = Centre(r);
    Box body{24, 56, 80, 56};
    Box lid{18, 40, 92, 22};
    // The coordinates are for a 128-pixel sprite. Lid and body overlap between y 56 and 62, so
    // their union has one outline without a line across the joint.
    Shape bodyS = RoundRect(body, 8), lidS = RoundRect(lid, 8);
    Outlined(r, Union(bodyS, lidS), 40, 112, Rgba::Hex(0xFF6A7A), Rgba::Hex(0xC8163A));
    // The ribbon is cut to the box, so its excess length at both ends does not show.
    r.Fill(Intersect(Union(bodyS, lidS), RoundRect({c.x - 9, 38, 18, 76}, 3)), Vertical(38, Rgba::Hex(0xFFF3A0), 114, Rgba::Hex(0xF2B21C)));
    r.Fill(Intersect(lidS, RoundRect({16, 44, 96, 8}, 3)), Solid(kWhite.WithAlpha(0.35f)));
    for (float side : {-1.0f, 1.0f}) {
        // A negative angle turns counter-clockwise on screen. The right loop gets -20 and the left
        // one 20, both about the knot's column, so their outer ends lift evenly.
        Shape loop = Rotate(Ellipse({c.x + side * 17, 30}, {17, 10}), {c.x, 36}, side * -20);
        // The hole takes the same turn as its loop, otherwise it would slide off centre.
        Shape hole = Rotate(Ellipse({c.x + side * 17, 30}, {8, 4}), {c.x, 36}, side * -20);
        Shape bow = Subtract(loop, hole);
        r.Fill(Grow(bow, 3), Solid(kInk));
        r.Fill(bow, Vertical(18, Rgba::Hex(0xFFF3A0), 42, Rgba::Hex(0xF2B21C)));
    }
    // Painted after the loops to cover the place where their inner ends meet.
    Shape knot = Circle({c.x, 38}, 8);
    r.Fill(Grow(knot, 3), Solid(kInk));
    r.Fill(knot, Solid(Rgba::Hex(0xFFD24A)));
}

void MoneyBagIcon(Raster& r) {
    Vec2 c = Centre(r);
    Shape sack = Union(Ellipse({c.x, c.y + 14}, {42, 38}), Polygon({{c.x - 16, c.y - 26}, {c.x + 16, c.y - 26}, {c.x + 26, c.y}, {c.x - 26, c.y}}));
    Shape neck = Union(Ellipse({c.x - 12, c.y - 36}, {12, 8}), Ellipse({c.x + 12, c.y - 36}, {12, 8}));
    // Outlining the union, not the parts, keeps ink off the seams inside the bag. The range runs
    // from the top of the neck, -44, to the foot of the sack, 14 + 38 = 52.
    Outlined(r, Union(sack, neck), c.y - 44, c.y + 52, Rgba::Hex(0xF6D98A), Rgba::Hex(0xC08A3A));
    r.Fill(RoundRect({c.x - 22, c.y - 30, 44, 9}, 4), Solid(Rgba::Hex(0x7A4A1E)));
    Label(r, "$", {c.x, c.y + 14}, 58, Rgba::Hex(0x9BF07A), Rgba::Hex(0x2E9E2A), 3);
    Gloss(r, sack, {c.x - 42, c.y - 24, 84, 76}, 0.3f);
}

void ShopIcon(Raster& r) {
    Vec2 c = Centre(r);
    // The box removes the part of the ring below its centre, leaving an arch. Its feet end at c.y
    // - 18 and the bag, painted later, starts at c.y - 20, so the cut ends are hidden.
    Shape handle = Subtract(Ring({c.x, c.y - 18}, 20, 8), RoundRect({c.x - 40, c.y - 18, 80, 60}, 0));
    r.Fill(Grow(handle, 3), Solid(kInk));
    r.Fill(handle, Solid(Rgba::Hex(0xFFE08A)));
    Shape bag = RoundRect({c.x - 38, c.y - 20, 76, 66}, 10);
    Outlined(r, bag, c.y - 20, c.y + 46, Rgba::Hex(0xFF9BD0), Rgba::Hex(0xD9307A));
    Gloss(r, bag, {c.x - 38, c.y - 20, 76, 66}, 0.35f);
    Embossed(r, Star({c.x, c.y + 12}, 18, 8, 5), Rgba::Hex(0xFFE45A), 2);
}

void VideoIcon(Raster& r, const Tone& t) {
    Vec2 c = Centre(r);
    Box screen{c.x - 44, c.y - 32, 88, 64};
    Shape s = RoundRect(screen, 14);
    Outlined(r, s, screen.y, screen.y + screen.h, t.light, t.base);
    Gloss(r, s, screen, 0.35f);
    Shape play = Polygon({{c.x - 12, c.y - 18}, {c.x + 20, c.y}, {c.x - 12, c.y + 18}});
    // Growing a polygon by 3 rounds its corners to a radius of 3.
    WhiteGlyph(r, Grow(play, 3));
}

void SpeakerGlyph(Raster& r, Vec2 c, bool on) {
    // The small box ends at -12 and the cone starts at -16; the overlap of 4 joins them into one
    // glyph.
    Shape speaker = Union(RoundRect({c.x - 30, c.y - 12, 18, 24}, 3), Polygon({{c.x - 16, c.y - 12}, {c.x + 4, c.y - 28}, {c.x + 4, c.y + 28}, {c.x - 16, c.y + 12}}));
    WhiteGlyph(r, speaker);
    if (on) {
        WhiteGlyph(r, Curve({c.x + 14, c.y - 14}, {c.x + 24, c.y}, {c.x + 14, c.y + 14}, 6));
        WhiteGlyph(r, Curve({c.x + 24, c.y - 26}, {c.x + 42, c.y}, {c.x + 24, c.y + 26}, 6));
    } else {
        WhiteGlyph(r, Union(Capsule({c.x + 14, c.y - 14}, {c.x + 38, c.y + 14}, 8), Capsule({c.x + 38, c.y - 14}, {c.x + 14, c.y + 14}, 8)));
    }
}

void HandPointer(Raster& r) {
    Shape palm = RoundRect({38, 62, 58, 50}, 18);
    Shape finger = Capsule({52, 20}, {52, 70}, 20);
    Shape knuckles = Union(Capsule({66, 56}, {66, 72}, 17), Union(Capsule({79, 60}, {79, 74}, 16), Capsule({91, 66}, {91, 80}, 14)));
    Shape thumb = Capsule({40, 80}, {26, 64}, 17);
    // The fingers are joined before outlining; outlined one by one they would show ink lines where
    // they overlap the palm.
    Shape hand = Union(Union(palm, finger), Union(knuckles, thumb));
    Outlined(r, hand, 20, 112, kWhite, Rgba::Hex(0xFFD9B8), 4);
    // The ring lies around the upper end of the finger, {52, 20}, and is painted last, partly
    // clear, so the hand shows through it.
    r.Fill(Ring({52, 22}, 24, 4), Solid(kWhite.WithAlpha(0.7f)), 2);
}

// ---- slot machine ------------------------------------------------------------------

void SlotFrame(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // A 760 x 480 sprite gives the cabinet 8..752 by 8..466; the 14 pixels left below are for the
    // shadow.
    Box outer{8, 8, w - 16, h - 22};
    Shape cabinet = RoundRect(outer, 48);
    Shadow(r, cabinet, 8, {0, 8}, 0.4f);
    r.Fill(cabinet, Vertical(outer.y, Rgba::Hex(0xFFE27A), outer.y + outer.h, Rgba::Hex(0xB86A06)));
    // Insets add up from here: the band starts at 20 and the window at 20 + 36 = 56. The bulbs sit
    // between them, 16 pixels into the band.
    Box red{outer.x + 12, outer.y + 12, outer.w - 24, outer.h - 24};
    Shape redS = RoundRect(red, 38);
    r.Fill(redS, Vertical(red.y, Rgba::Hex(0xFF5A4A), red.y + red.h, Rgba::Hex(0x9C1010)));
    Gloss(r, redS, red, 0.25f);
    // Light bulbs along the red band.
    const int across = 11, down = 5;
    for (int i = 0; i < across; ++i)
        for (float y : {red.y + 16, red.y + red.h - 16}) {
            // Eleven bulbs share the width between two margins of 40: 60, 124 and on to 700 in
            // steps of 64, for a sprite 760 wide.
            float x = red.x + 40 + static_cast<float>(i) * (red.w - 80) / (across - 1);
            r.Fill(Circle({x, y}, 11), Solid(Rgba::Hex(0xFFF6C0, 0.5f)), 6);
            r.Fill(Circle({x, y}, 7), Radial({x - 2, y - 2}, 8, kWhite, Rgba::Hex(0xFFD23A)));
        }
    for (int j = 1; j < down; ++j)
        for (float x : {red.x + 16, red.x + red.w - 16}) {
            // j skips 0 and 5, whose bulbs would be level with the top and bottom rows at y 36 and
            // 438. The four between are 80.4 apart.
            float y = red.y + 16 + static_cast<float>(j) * (red.h - 32) / down;
            r.Fill(Circle({x, y}, 11), Solid(Rgba::Hex(0xFFF6C0, 0.5f)), 6);
            r.Fill(Circle({x, y}, 7), Radial({x - 2, y - 2}, 8, kWhite, Rgba::Hex(0xFFD23A)));
        }
    // The window the reels show through: dark, with a golden inner edge.
    Box window{red.x + 36, red.y + 36, red.w - 72, red.h - 72};
    // Painted after the bulbs: their glow reaches up to 36 + 11 + 6 = 53 and the golden edge
    // starts at 50, so it covers the end of the glow.
    r.Fill(Grow(RoundRect(window, 22), 6), Vertical(window.y, Rgba::Hex(0xFFF0A0), window.y + window.h, Rgba::Hex(0xC07A10)));
    r.Fill(RoundRect(window, 22), Vertical(window.y, Rgba::Hex(0x2A0E3A), window.y + window.h, Rgba::Hex(0x120618)));
}

void SlotWindowShade(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Shape all = RoundRect({0, 0, w, h}, 22);
    // The gradient is clear from 30% down and stays so, since Linear holds its end colour. Filling
    // the full shape therefore darkens the top 90 of 300 pixels and leaves the rest as it was.
    r.Fill(all, Vertical(0, Rgba{0, 0, 0, 0.55f}, h * 0.3f, Rgba{0, 0, 0, 0}));
    r.Fill(all, Vertical(h * 0.7f, Rgba{0, 0, 0, 0}, h, Rgba{0, 0, 0, 0.55f}));
    // The ellipse is centred above the sprite, at -30 for a height of 300, with half height 105,
    // so just its lower cap shows, down to y 75.
    r.Fill(Intersect(all, Ellipse({w / 2, -h * 0.1f}, {w * 0.6f, h * 0.35f})), Solid(kWhite.WithAlpha(0.12f)));
}

void MiddleBar(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // A radius of half the height makes the ends full half circles. The inner box is inset 4 more
    // with its own half height as radius, so the rim is 4 wide all round.
    Shape bar = RoundRect({2, 2, w - 4, h - 4}, (h - 4) / 2);
    r.Fill(Grow(bar, 0), Solid(Rgba::Hex(0xFF2A2A, 0.25f)), 4);
    r.Fill(Subtract(bar, RoundRect({6, 6, w - 12, h - 12}, (h - 12) / 2)), Solid(Rgba::Hex(0xFF3B30, 0.95f)));
    r.Fill(RoundRect({6, 6, w - 12, h - 12}, (h - 12) / 2), Solid(Rgba::Hex(0xFF5A50, 0.18f)));
}

void SlotCell(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Shape cell = RoundRect({4, 4, w - 8, h - 8}, 18);
    r.Fill(cell, Vertical(4, Rgba::Hex(0xFFFFFF), h - 4, Rgba::Hex(0xD9D2E6)));
    // The inner radius is the outer one less the inset, 18 - 4 = 14, which keeps the border
    // equally wide around the corners.
    r.Fill(Subtract(cell, RoundRect({8, 8, w - 16, h - 16}, 14)), Solid(Rgba::Hex(0xB9A8D0)));
}

void CherrySymbol(Raster& r) {
    Vec2 a{50, 98}, b{98, 104};
    // Both stems end at {84, 28} and begin at the top of a berry, 26 above its centre. They are
    // painted first, so the ink and face of the berries cover their lower ends.
    Shape stems = Union(Curve({a.x, a.y - 26}, {66, 50}, {84, 28}, 7), Curve({b.x, b.y - 26}, {94, 58}, {84, 28}, 7));
    r.Fill(Grow(stems, 3), Solid(kInk));
    r.Fill(stems, Solid(Rgba::Hex(0x4E9A2A)));
    Shape leaf = Rotate(Ellipse({102, 30}, {22, 10}), {102, 30}, -25);
    Outlined(r, leaf, 20, 40, Rgba::Hex(0x9BE86A), Rgba::Hex(0x3F9A22), 3);
    for (Vec2 c : {a, b}) {
        // The berries overlap slightly with their ink, their centres being 48.4 apart and their
        // radii 26, so the second one's outline separates them.
        Shape berry = Circle(c, 26);
        Outlined(r, berry, c.y - 26, c.y + 26, Rgba::Hex(0xFF5A5A), Rgba::Hex(0xB0101A));
        r.Fill(Ellipse({c.x - 9, c.y - 10}, {8, 6}), Solid(kWhite.WithAlpha(0.75f)), 2);
    }
}

void BellSymbol(Raster& r) {
    Vec2 c = Centre(r);
    // The dome's widest line, 34 to each side at c.y - 14, is also the top edge of the flared
    // part, so the outline runs on without a step.
    Shape bell = Union(Circle({c.x, c.y - 14}, 34), Polygon({{c.x - 34, c.y - 14}, {c.x + 34, c.y - 14}, {c.x + 50, c.y + 30}, {c.x - 50, c.y + 30}}));
    bell = Union(bell, RoundRect({c.x - 54, c.y + 22, 108, 16}, 8));
    Shape clapper = Circle({c.x, c.y + 44}, 12);
    // The clapper is painted before the bell. It spans 32 to 56 below the middle, and the bell's
    // rim with its ink ends at 38 + 4 = 42, so a little more than half hangs out.
    Outlined(r, clapper, c.y + 32, c.y + 56, kGold.light, kGold.dark);
    Outlined(r, bell, c.y - 48, c.y + 38, kGold.light, kGold.base.Mix(kGold.dark, 0.4f));
    r.Fill(Circle({c.x, c.y - 52}, 9), Solid(kGold.dark));
    r.Fill(Intersect(bell, Ellipse({c.x - 16, c.y - 20}, {10, 26})), Solid(kWhite.WithAlpha(0.55f)), 3);
}

void DiamondSymbol(Raster& r) {
    Vec2 c = Centre(r);
    float top = c.y - 38, mid = c.y - 14, bottom = c.y + 50;
    // In a 150-pixel sprite the top edge is at y 37, the widest line at 61 and the point at 125.
    // The facets below reuse these corners, so change them together.
    Shape gem = Polygon({{c.x - 34, top}, {c.x + 34, top}, {c.x + 58, mid}, {c.x, bottom}, {c.x - 58, mid}});
    Shadow(r, Grow(gem, 4), 4, {0, 4}, 0.3f);
    r.Fill(Grow(gem, 4), Solid(Rgba::Hex(0x0E3A6A)));
    // The lower left facet has no fill of its own; it is this base blue showing.
    r.Fill(gem, Solid(Rgba::Hex(0x36B6F0)));
    // Facets in lighter and darker blues.
    r.Fill(Polygon({{c.x - 34, top}, {c.x + 34, top}, {c.x + 18, mid}, {c.x - 18, mid}}), Solid(Rgba::Hex(0xB4ECFF)));
    r.Fill(Polygon({{c.x - 34, top}, {c.x - 18, mid}, {c.x - 58, mid}}), Solid(Rgba::Hex(0x7AD8FF)));
    r.Fill(Polygon({{c.x + 34, top}, {c.x + 58, mid}, {c.x + 18, mid}}), Solid(Rgba::Hex(0x5CC8F8)));
    r.Fill(Polygon({{c.x - 18, mid}, {c.x + 18, mid}, {c.x, bottom}}), Solid(Rgba::Hex(0x6FD2FF)));
    r.Fill(Polygon({{c.x + 18, mid}, {c.x + 58, mid}, {c.x, bottom}}), Solid(Rgba::Hex(0x1E8AD0)));
    r.Fill(Star({c.x - 26, top + 6}, 12, 3, 4), Solid(kWhite));
}

void BombSymbol(Raster& r) {
    // Placed left of and below the middle of the 150-pixel sprite, because the fuse and spark need
    // the upper right corner: the spark's tips reach 128 + 20 = 148.
    Vec2 c{70, 84};
    Shape fuse = Curve({c.x + 26, c.y - 36}, {c.x + 40, c.y - 60}, {c.x + 56, c.y - 50}, 7);
    r.Fill(Grow(fuse, 2), Solid(kInk));
    r.Fill(fuse, Solid(Rgba::Hex(0xC9A46A)));
    // The turning point is the cap's own middle, 12 + 26 / 2 = 25 and -50 + 18 / 2 = -41; another
    // point would swing it away from the ball.
    Shape cap = Rotate(RoundRect({c.x + 12, c.y - 50, 26, 18}, 4), {c.x + 25, c.y - 41}, 40);
    Outlined(r, cap, c.y - 52, c.y - 30, Rgba::Hex(0x9AA4B0), Rgba::Hex(0x4A5260), 3);
    // The ball comes after fuse and cap and hides where they enter it.
    Shape ball = Circle(c, 44);
    Outlined(r, ball, c.y - 44, c.y + 44, Rgba::Hex(0x5A6270), Rgba::Hex(0x101318));
    r.Fill(Ellipse({c.x - 16, c.y - 18}, {14, 10}), Solid(kWhite.WithAlpha(0.6f)), 4);
    Vec2 spark{c.x + 58, c.y - 52};
    r.Fill(Circle(spark, 20), Solid(Rgba::Hex(0xFFB020, 0.6f)), 10);
    r.Fill(Star(spark, 20, 7, 8), Solid(Rgba::Hex(0xFFE45A)));
    // Eight tips are 45 degrees apart, so a turn of 22 puts the small star's tips between those of
    // the large one.
    r.Fill(Star(spark, 10, 4, 8, 22), Solid(kWhite));
}

void BonusSymbol(Raster& r) {
    Vec2 c = Centre(r);
    Shape burst = Star(c, 66, 50, 14);
    Outlined(r, burst, c.y - 66, c.y + 66, kPurple.light, kPurple.base);
    // Its alpha goes from 0.6 towards 0.2, so the burst's gradient still shows behind the word.
    r.Fill(Circle(c, 44), Radial({c.x, c.y - 20}, 60, kPurple.light.WithAlpha(0.6f), kPurple.dark.WithAlpha(0.2f)));
    Label(r, "BONUS", {c.x, c.y + 2}, 34, Rgba::Hex(0xFFF7A0), Rgba::Hex(0xF5A10A), 3);
}

void WatermelonSlice(Raster& r, Vec2 c, float radius) {
    // The box is wider than the circle, so just its top edge cuts: at 0.15 of the radius above
    // c.y. With radius 64 the slice starts 9.6 above the centre.
    Shape half = Intersect(Circle(c, radius), RoundRect({c.x - radius - 2, c.y - radius * 0.15f, 2 * radius + 4, radius * 1.3f}, 0));
    Shape halfRound = Grow(Grow(half, -4), 4);
    Outlined(r, halfRound, c.y, c.y + radius, Rgba::Hex(0x6ED84A), Rgba::Hex(0x1E7A1E));
    // Rind, white and flesh are nested circles of 1.0, 0.86 and 0.78 of the radius, painted from
    // the outside in.
    Shape white = Intersect(Circle(c, radius * 0.86f), halfRound);
    r.Fill(white, Solid(Rgba::Hex(0xE8F8C8)));
    // The flesh is also held back from the cut edge by 0.08 of the radius, 5 pixels at radius 64,
    // so a pale line runs along the top too.
    Shape flesh = Intersect(Circle(c, radius * 0.78f), Grow(halfRound, -radius * 0.08f));
    r.Fill(flesh, Vertical(c.y, Rgba::Hex(0xFF6A6A), c.y + radius, Rgba::Hex(0xE0203A)));
    for (int i = 0; i < 5; ++i) {
        // Angles from 36 to 144 degrees in steps of 27. Since y grows downwards these lie below
        // the centre, inside the slice.
        float a = kPi * (0.2f + 0.15f * static_cast<float>(i));
        Vec2 p{c.x + std::cos(a) * radius * 0.5f, c.y + std::sin(a) * radius * 0.42f};
        // Turned by its own angle less 90 degrees, so the seed's long side points at the centre;
        // the one straight below gets no turn.
        r.Fill(Rotate(Ellipse(p, {3.5f, 6}), p, (a - kPi / 2) * 180 / kPi), Solid(kInk));
    }
}

// ---- fruits --------------------------------------------------------------------------

struct FruitLook {
    enum Kind { Round, Oval, Pear, Banana, Cluster, Slice, Strawberry, Pineapple, Scaly, Half, Cherries, Melon } kind;
    Rgba light, base;
    // Read by Round, Oval, Pear and Cluster; Cherries paint their leaf in any case and the other
    // kinds ignore it.
    bool leaf = true;
    Rgba flesh = kWhite;  // inner colour for slices and halves
    // Turns the body of Round and Oval; other kinds ignore it.
    float tilt = 0;       // degrees
};

void Leaf(Raster& r, Vec2 at, float deg, float size = 1) {
    Shape leaf = Rotate(Ellipse(at, {16 * size, 7 * size}), at, deg);
    Outlined(r, leaf, at.y - 10, at.y + 10, Rgba::Hex(0x9BE86A), Rgba::Hex(0x2F8A1E), 3);
}

void Stem(Raster& r, Vec2 from, Vec2 to) {
    // Callers paint the stem before the fruit, so the body hides its lower end.
    Shape s = Capsule(from, to, 6);
    r.Fill(Grow(s, 2), Solid(kInk));
    r.Fill(s, Solid(Rgba::Hex(0x7A4A22)));
}

void Highlight(Raster& r, Vec2 at, Vec2 radii) { r.Fill(Ellipse(at, radii), Solid(kWhite.WithAlpha(0.6f)), 3); }

void FruitIcon(Raster& r, const FruitLook& f) {
    // Fixed for a 128-pixel sprite and 4 below its middle, which leaves room above for stem and
    // leaf.
    Vec2 c{64, 68};
    switch (f.kind) {
        case FruitLook::Round:
        case FruitLook::Oval: {
            Vec2 radii = f.kind == FruitLook::Round ? Vec2{40, 38} : Vec2{44, 32};
            Shape body = Rotate(Ellipse(c, radii), c, f.tilt);
            // Cut after the turn, so the dent stays on top. It reaches down to -36 where the
            // body's top is -38: 2 pixels deep.
            if (f.kind == FruitLook::Round) body = Subtract(body, Circle({c.x, c.y - 44}, 8));
            Stem(r, {c.x, c.y - 34}, {c.x + 4, c.y - 50});
            Outlined(r, body, c.y - 40, c.y + 40, f.light, f.base);
            Highlight(r, {c.x - 16, c.y - 16}, {10, 7});
            if (f.leaf) Leaf(r, {c.x + 18, c.y - 46}, -20);
            break;
        }
        case FruitLook::Pear: {
            Shape body = Union(Circle({c.x, c.y + 14}, 34), Circle({c.x, c.y - 20}, 20));
            body = Grow(Grow(body, 8), -8);
            Stem(r, {c.x, c.y - 36}, {c.x + 4, c.y - 54});
            Outlined(r, body, c.y - 40, c.y + 48, f.light, f.base);
            Highlight(r, {c.x - 12, c.y - 4}, {8, 10});
            if (f.leaf) Leaf(r, {c.x + 18, c.y - 50}, -25);
            break;
        }
        case FruitLook::Banana: {
            // A circle of 54 less one of 50 whose centre is 21 pixels up and to the left leaves a
            // crescent, about 54 + 21 - 50 = 25 thick at lower right. The next line trims its
            // tips.
            Shape moon = Subtract(Circle({c.x - 8, c.y - 18}, 54), Circle({c.x - 22, c.y - 34}, 50));
            moon = Intersect(moon, Circle({c.x, c.y}, 60));
            Outlined(r, moon, c.y - 10, c.y + 40, f.light, f.base);
            r.Fill(Circle({c.x + 40, c.y - 28}, 6), Solid(Rgba::Hex(0x6A4A1A)));
            r.Fill(Circle({c.x - 58, c.y + 4}, 5), Solid(Rgba::Hex(0x6A4A1A)));
            break;
        }
        case FruitLook::Cluster: {
            Stem(r, {c.x, c.y - 40}, {c.x + 6, c.y - 56});
            if (f.leaf) Leaf(r, {c.x + 22, c.y - 46}, -15);
            const Vec2 berries[] = {{-24, -22}, {0, -24}, {24, -22}, {-12, 0}, {12, 0}, {-24, 18}, {0, 22}, {24, 18}, {0, 42}};
            for (int row = 0; row < 9; ++row) {
                // Read from the end, so the lowest berry is painted first and the upper ones
                // overlap it.
                Vec2 p = c + berries[8 - row] * 0.95f;
                Shape b = Circle(p, 15);
                Outlined(r, b, p.y - 15, p.y + 15, f.light, f.base, 3);
                r.Fill(Circle({p.x - 5, p.y - 5}, 4), Solid(kWhite.WithAlpha(0.7f)), 1);
            }
            break;
        }
        case FruitLook::Cherries: {
            Stem(r, {c.x - 18, c.y + 6}, {c.x + 6, c.y - 44});
            Stem(r, {c.x + 22, c.y + 10}, {c.x + 6, c.y - 44});
            Leaf(r, {c.x + 22, c.y - 46}, -20, 0.9f);
            for (Vec2 p : {Vec2{c.x - 20, c.y + 22}, Vec2{c.x + 24, c.y + 26}}) {
                Outlined(r, Circle(p, 22), p.y - 22, p.y + 22, f.light, f.base);
                Highlight(r, {p.x - 8, p.y - 8}, {6, 5});
            }
            break;
        }
        case FruitLook::Slice: {
            Shape disc = Circle(c, 42);
            Outlined(r, disc, c.y - 42, c.y + 42, f.light, f.base);
            // Skin, pale ring and flesh are circles of 42, 35 and 31 painted one over another;
            // flesh colour mixed half with white gives the ring.
            r.Fill(Circle(c, 35), Solid(f.flesh.Mix(kWhite, 0.5f)));
            r.Fill(Circle(c, 31), Radial(c, 34, f.flesh.Mix(kWhite, 0.35f), f.flesh));
            for (int i = 0; i < 10; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 10;
                Vec2 p{c.x + std::cos(a) * 17, c.y + std::sin(a) * 17};
                // The ellipse stands upright before turning; adding 90 degrees to its angle makes
                // its long side point at the centre.
                r.Fill(Rotate(Ellipse(p, {2.5f, 5}), p, a * 180 / kPi + 90), Solid(kInk));
            }
            r.Fill(Circle(c, 7), Solid(kWhite.WithAlpha(0.8f)));
            break;
        }
        case FruitLook::Half: {
            Shape body = Grow(Grow(Union(Circle({c.x, c.y + 14}, 34), Circle({c.x, c.y - 18}, 22)), 6), -6);
            Outlined(r, body, c.y - 40, c.y + 48, f.light, f.base);
            // The body shrunk by 8 follows its outline, which leaves a band of skin about that
            // wide.
            Shape inner = Grow(body, -8);
            r.Fill(inner, Radial({c.x, c.y}, 46, f.flesh.Mix(kWhite, 0.3f), f.flesh));
            Shape pit = Circle({c.x, c.y + 12}, 17);
            Outlined(r, pit, c.y - 5, c.y + 29, Rgba::Hex(0xC08050), Rgba::Hex(0x6A3A1A), 2);
            break;
        }
        case FruitLook::Strawberry: {
            // Growing by 10 rounds the four corners and adds 10 on each side: -24 and 40 become
            // -34 and 50, the gradient's range.
            Shape body = Grow(Polygon({{c.x - 36, c.y - 24}, {c.x + 36, c.y - 24}, {c.x + 6, c.y + 40}, {c.x - 6, c.y + 40}}), 10);
            Outlined(r, body, c.y - 34, c.y + 50, f.light, f.base);
            for (int i = 0; i < 12; ++i) {
                // Scatters seeds without random numbers, so the output is the same on each run. i
                // = 1 gives x = c.x - 26 + 37 and y = c.y - 14 + 23.
                float x = c.x - 26 + static_cast<float>((i * 37) % 52), y = c.y - 14 + static_cast<float>((i * 23) % 44);
                // A Shape can be asked directly: less than -6 means more than 6 pixels inside, so
                // no seed touches the edge.
                if (body({x, y}) < -6) r.Fill(Ellipse({x, y}, {2.5f, 3.5f}), Solid(Rgba::Hex(0xFFF0A0)));
            }
            Shape crown = Star({c.x, c.y - 34}, 26, 9, 6);
            Outlined(r, crown, c.y - 60, c.y - 10, Rgba::Hex(0x9BE86A), Rgba::Hex(0x2F8A1E), 3);
            Highlight(r, {c.x - 18, c.y - 10}, {7, 9});
            break;
        }
        case FruitLook::Pineapple: {
            for (int i = -2; i <= 2; ++i) {
                // Five blades fan out from -48 to 48 degrees about the top of the body, 12 - 40 =
                // -28. They come first, so the body covers their roots.
                Shape blade = Rotate(Ellipse({c.x, c.y - 44}, {7, 22}), {c.x, c.y - 28}, static_cast<float>(i) * 24);
                Outlined(r, blade, c.y - 66, c.y - 26, Rgba::Hex(0x9BE86A), Rgba::Hex(0x2F8A1E), 3);
            }
            Shape body = Ellipse({c.x, c.y + 12}, {32, 40});
            Outlined(r, body, c.y - 28, c.y + 52, f.light, f.base);
            for (int k = -4; k <= 4; ++k) {
                // One line of each slope per k, 16 pixels apart. Cutting them to the body shrunk
                // by 3 keeps them off the ink.
                Shape a = Intersect(Capsule({c.x + static_cast<float>(k) * 16 - 40, c.y - 30}, {c.x + static_cast<float>(k) * 16 + 40, c.y + 54}, 3), Grow(body, -3));
                Shape b = Intersect(Capsule({c.x + static_cast<float>(k) * 16 + 40, c.y - 30}, {c.x + static_cast<float>(k) * 16 - 40, c.y + 54}, 3), Grow(body, -3));
                r.Fill(Union(a, b), Solid(f.base.Scaled(0.7f)));
            }
            Highlight(r, {c.x - 14, c.y - 2}, {6, 12});
            break;
        }
        case FruitLook::Scaly: {
            Shape body = Ellipse(c, {36, 42});
            Outlined(r, body, c.y - 42, c.y + 42, f.light, f.base);
            for (int i = 0; i < 7; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 7 + 0.3f;
                Vec2 p{c.x + std::cos(a) * 30, c.y + std::sin(a) * 36};
                Shape scale = Rotate(Ellipse(p, {6, 13}), p, a * 180 / kPi + 90);
                r.Fill(Grow(scale, 2), Solid(kInk));
                r.Fill(scale, Solid(Rgba::Hex(0x8FE05A)));
            }
            Highlight(r, {c.x - 12, c.y - 14}, {8, 10});
            break;
        }
        case FruitLook::Melon:
            // Uses the colours fixed in WatermelonSlice; light and base from the look have no
            // effect here.
            WatermelonSlice(r, {c.x, c.y - 8}, 52);
            break;
    }
}

// Position is identity: counting from 0, entry i becomes fruit_(i + 1), so inserting or moving a
// row gives later fruits other names. Values follow the member order, so a row that sets tilt must
// also write leaf and flesh, as the lemon does.
std::vector<FruitLook> Fruits() {
    using K = FruitLook;
    auto H = [](uint32_t v) { return Rgba::Hex(v); };
    return {
        {K::Round, H(0xFF6A5A), H(0xC8141E)},                       // 1 apple
        {K::Round, H(0xFFC04A), H(0xF0780A)},                       // 2 orange
        {K::Banana, H(0xFFF27A), H(0xF2C01A), false},               // 3 banana
        {K::Cluster, H(0xC88AF0), H(0x6A2AA0)},                     // 4 grapes
        {K::Melon, H(0x6ED84A), H(0x1E7A1E), false},                // 5 watermelon
        {K::Strawberry, H(0xFF6A6A), H(0xD0101E)},                  // 6 strawberry
        {K::Cherries, H(0xFF5A6A), H(0xA80A1E)},                    // 7 cherries
        {K::Pear, H(0xE2F27A), H(0x9AC21E)},                        // 8 pear
        {K::Oval, H(0xFFF58A), H(0xF0D01A), true, kWhite, -10},     // 9 lemon
        {K::Round, H(0xFFC8A0), H(0xF0705A)},                       // 10 peach
        {K::Pineapple, H(0xFFE06A), H(0xD89A1A), false},            // 11 pineapple
        {K::Slice, H(0xB08A5A), H(0x6A4A22), false, H(0x7ACB2A)},   // 12 kiwi
        {K::Oval, H(0xFFD86A), H(0xF08A1A), true, kWhite, 30},      // 13 mango
        {K::Round, H(0xB87AD8), H(0x5A1A7A)},                       // 14 plum
        {K::Round, H(0xB08060), H(0x5A3A1E), false},                // 15 coconut
        {K::Cluster, H(0x7AA0F0), H(0x1E3A8A), false},              // 16 blueberries
        {K::Oval, H(0xB8F06A), H(0x4AA01E), true, kWhite, 15},      // 17 lime
        {K::Round, H(0xFF7A8A), H(0xA0102A)},                       // 18 pomegranate
        {K::Round, H(0xC8F07A), H(0x5AB01E)},                       // 19 green apple
        {K::Scaly, H(0xFF8AC8), H(0xD0207A), false},                // 20 dragon fruit
        {K::Half, H(0x7AB03A), H(0x2A5A12), false, H(0xD8F08A)},    // 21 avocado
        {K::Slice, H(0xFFC04A), H(0xF0780A), false, H(0xFFA01A)},   // 22 orange slice
        {K::Pear, H(0xC08AA0), H(0x6A2A4A)},                        // 23 fig
        {K::Cluster, H(0xD8F08A), H(0x7AB02A)},                     // 24 green grapes
    };
}

// ---- coin faces (the 3D pieces' caps) ---------------------------------------------------

struct CoinLook {
    Tone metal;
    Rgba emblem;
    int emblemKind;  // 0 star, 1 $, 2 shield, 3 target, 4 gift, 5 lightning, 6 hand, 7 crown, 8 clover
};

// s is half the emblem's size; points are shares of it around c, so an emblem keeps its form at
// another scale. Numbers without a case of their own, 8 among them, give the clover.
Shape CoinEmblem(int kind, Vec2 c, float s) {
    switch (kind) {
        case 0: return Star(c, s, s * 0.42f, 5);
        case 1: return Lettering("$", {c.x, c.y + s * 0.05f}, s * 2.0f);
        case 2: return Grow(Polygon({{c.x - s * 0.8f, c.y - s * 0.8f}, {c.x + s * 0.8f, c.y - s * 0.8f}, {c.x + s * 0.7f, c.y + s * 0.1f}, {c.x, c.y + s * 0.9f}, {c.x - s * 0.7f, c.y + s * 0.1f}}), s * 0.08f);
        case 3: return Union(Ring(c, s * 0.75f, s * 0.22f), Circle(c, s * 0.25f));
        case 4: return Union(RoundRect({c.x - s * 0.75f, c.y - s * 0.3f, s * 1.5f, s * 1.05f}, s * 0.12f), Union(Ellipse({c.x - s * 0.32f, c.y - s * 0.55f}, {s * 0.35f, s * 0.22f}), Ellipse({c.x + s * 0.32f, c.y - s * 0.55f}, {s * 0.35f, s * 0.22f})));
        case 5: return Polygon({{c.x + s * 0.15f, c.y - s}, {c.x - s * 0.55f, c.y + s * 0.12f}, {c.x - s * 0.05f, c.y + s * 0.12f}, {c.x - s * 0.2f, c.y + s}, {c.x + s * 0.55f, c.y - s * 0.15f}, {c.x + s * 0.05f, c.y - s * 0.15f}});
        case 6: {
            std::vector<Vec2> oct;
            for (int i = 0; i < 8; ++i) {
                // Starting at 22.5 degrees gives the octagon flat sides at top, bottom, left and
                // right.
                float a = kPi / 8 + static_cast<float>(i) * kPi / 4;
                oct.push_back({c.x + std::cos(a) * s * 0.95f, c.y + std::sin(a) * s * 0.95f});
            }
            return Subtract(Polygon(oct), Capsule({c.x - s * 0.45f, c.y}, {c.x + s * 0.45f, c.y}, s * 0.3f));
        }
        case 7: return Union(Polygon({{c.x - s * 0.85f, c.y + s * 0.6f}, {c.x - s * 0.95f, c.y - s * 0.5f}, {c.x - s * 0.45f, c.y}, {c.x, c.y - s * 0.8f}, {c.x + s * 0.45f, c.y}, {c.x + s * 0.95f, c.y - s * 0.5f}, {c.x + s * 0.85f, c.y + s * 0.6f}}), RoundRect({c.x - s * 0.85f, c.y + s * 0.6f, s * 1.7f, s * 0.28f}, s * 0.08f));
        default: {
            Shape clover = Capsule({c.x, c.y + s * 0.2f}, {c.x + s * 0.2f, c.y + s * 0.95f}, s * 0.14f);
            for (int i = 0; i < 4; ++i) {
                // The four leaves lie on the diagonals. Neighbours are 0.42 x 1.41 = 0.59 s apart
                // with a radius of 0.36 s, so they overlap.
                float a = static_cast<float>(i) * kPi / 2 + kPi / 4;
                clover = Union(clover, Circle({c.x + std::cos(a) * s * 0.42f, c.y + std::sin(a) * s * 0.42f - s * 0.1f}, s * 0.36f));
            }
            return clover;
        }
    }
}

void CoinFace(Raster& r, const CoinLook& look) {
    Vec2 c = Centre(r);
    float R = static_cast<float>(r.width()) / 2;
    const Tone& t = look.metal;
    // The whole square is coin: the cap's disc shows the inscribed circle.
    r.Fill(Circle(c, R + 2), Vertical(0, t.base, 2 * R, t.dark));
    for (int i = 0; i < 48; ++i) {  // reeding on the rim
        float a = 2 * kPi * static_cast<float>(i) / 48;
        // 48 dots at radius 123 are 16 pixels apart and 6.4 wide, so they stay separate.
        Vec2 p{c.x + std::cos(a) * (R - 5), c.y + std::sin(a) * (R - 5)};
        r.Fill(Circle(p, 3.2f), Solid(t.dark.Scaled(0.8f).WithAlpha(0.6f)));
    }
    // A dark disc of 0.86 R under a face of 0.82 R leaves a groove 5 pixels wide.
    r.Fill(Circle(c, R * 0.86f), Solid(t.dark.Scaled(0.85f)));
    r.Fill(Circle(c, R * 0.82f), Radial({c.x - R * 0.3f, c.y - R * 0.35f}, R * 1.5f, t.light.Mix(t.base, 0.5f), t.base.Scaled(0.8f)));
    r.Fill(Ring(c, R * 0.68f, R * 0.035f), Solid(t.dark.WithAlpha(0.5f)));
    for (int i = 0; i < 12; ++i) {  // small beads inside the ring
        float a = 2 * kPi * static_cast<float>(i) / 12;
        // At 0.75 R the beads lie between the ring at 0.68 R and the edge of the face at 0.82 R.
        r.Fill(Circle({c.x + std::cos(a) * R * 0.75f, c.y + std::sin(a) * R * 0.75f}, R * 0.03f), Solid(t.light.Mix(kWhite, 0.3f)));
    }
    Shape emblem = CoinEmblem(look.emblemKind, c, R * 0.46f);
    r.Fill(emblem, Solid({0, 0, 0, 0.4f}), 3, {3, 5});
    r.Fill(Grow(emblem, 4), Solid(t.dark.Scaled(0.8f)));
    // Painted after the dark rim so that it lightens the rim's upper left; the face then hides the
    // rest of it.
    r.Fill(emblem, Solid({1, 1, 1, 0.5f}), 2, {-2, -3});
    r.Fill(emblem, Radial({c.x - R * 0.15f, c.y - R * 0.2f}, R * 0.7f, look.emblem.Mix(kWhite, 0.35f), look.emblem));
}

// The order gives the names coin_face_1 to coin_face_9. Two faces may share a metal, as bullseye
// and stop share ruby, and then differ by emblem.
std::vector<CoinLook> CoinLooks() {
    auto H = [](uint32_t v) { return Rgba::Hex(v); };
    const Tone silver{H(0xFFFFFF), H(0xC0C8D0), H(0x6A7480)};
    const Tone copper{H(0xFFC8A0), H(0xD07A4A), H(0x7A3A1A)};
    const Tone jade{H(0xB8FFD0), H(0x3AC07A), H(0x1A6A3A)};
    const Tone sapphire{H(0xB0E0FF), H(0x3A8AE0), H(0x1A3A8A)};
    const Tone ruby{H(0xFFB0B0), H(0xE04A4A), H(0x8A1A1A)};
    const Tone amethyst{H(0xE8C0FF), H(0x9A5AE0), H(0x4A1A8A)};
    return {
        {kGold, H(0xFFE070), 0},        // 1 gold star
        {silver, H(0xF0F4F8), 0},       // 2 silver star
        {jade, H(0xE8FFE0), 1},         // 3 cash
        {sapphire, H(0xE0F0FF), 2},     // 4 bumper wall
        {ruby, H(0xFFF0F0), 3},         // 5 bullseye
        {amethyst, H(0xFFE0FF), 4},     // 6 gift
        {copper, H(0xFFF0A0), 5},       // 7 quake
        {ruby, H(0xFFFFFF), 6},         // 8 stop
        {kGold, H(0xFFF6C0), 7},        // 9 crown
    };
}

// ---- panels and small parts ------------------------------------------------------------

void PanelBackground(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // At 256 pixels the outer corner ends 8 + 44 = 52 from the left. The row's border of 72 has to
    // stay larger than that, or stretching would distort the corner.
    Box outer{8, 6, w - 16, h - 16};
    Shape o = RoundRect(outer, 44);
    Shadow(r, o, 8, {0, 8}, 0.4f);
    r.Fill(o, Vertical(outer.y, Rgba::Hex(0x6FC8FF), outer.y + outer.h, Rgba::Hex(0x1E5AB0)));
    // 14 pixels of blue frame, then 4 of a darker line, then the cream card, each painted over the
    // last.
    Box inner{outer.x + 14, outer.y + 14, outer.w - 28, outer.h - 28};
    r.Fill(RoundRect(inner, 32), Solid(Rgba::Hex(0x16448A)));
    r.Fill(RoundRect({inner.x + 4, inner.y + 4, inner.w - 8, inner.h - 8}, 28),
           Vertical(inner.y, Rgba::Hex(0xFFF9EA), inner.y + inner.h, Rgba::Hex(0xF3E2C0)));
}

void PanelHeader(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // Folded ribbon ends behind the band.
    for (float side : {-1.0f, 1.0f}) {
        // For the left end side is -1 and side * -90 points right, so the ribbon runs from 6 to 96
        // and its notch cuts in 26. Both ends slip under the band, whose left edge is at 60.
        float x = side < 0 ? 6.0f : w - 6.0f;
        Shape end = Polygon({{x, 34}, {x + side * -90, 34}, {x + side * -90, h - 14}, {x, h - 14}, {x + side * -26, (h + 20) / 2}});
        r.Fill(Grow(end, 3), Solid(kInk));
        r.Fill(end, Vertical(34, Rgba::Hex(0xD0302A), h - 14, Rgba::Hex(0x7A1010)));
    }
    Box band{60, 10, w - 120, h - 34};
    Shape b = RoundRect(band, 16);
    Outlined(r, b, band.y, band.y + band.h, Rgba::Hex(0xFF8A5A), Rgba::Hex(0xE0302A), 4);
    Gloss(r, b, band, 0.4f);
}

void CountBadge(Raster& r) {
    Vec2 c = Centre(r);
    float R = c.x - 6;
    Shadow(r, Circle(c, R + 3), 3, {0, 3});
    r.Fill(Circle(c, R + 3), Solid(kWhite));
    r.Fill(Circle(c, R), Vertical(c.y - R, Rgba::Hex(0xFF7A6A), c.y + R, Rgba::Hex(0xD8141A)));
    Gloss(r, Circle(c, R), {c.x - R, c.y - R, 2 * R, 2 * R}, 0.45f);
}

void Pill(Raster& r, const Tone& t, const std::string& text) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Box body{6, 6, w - 12, h - 16};
    Shape s = RoundRect(body, body.h / 2);
    Shadow(r, s, 4, {0, 4});
    r.Fill(Grow(s, 3), Solid(kWhite));
    r.Fill(s, Vertical(body.y, t.light, body.y + body.h, t.base));
    Gloss(r, s, body, 0.4f);
    // The video and coin badges pass empty text and paint their own picture on the pill
    // afterwards.
    if (!text.empty()) Label(r, text, {w / 2, body.y + body.h / 2}, body.h * 0.72f, kWhite, Rgba::Hex(0xFFF0C0), 3, t.dark);
}

void Toggle(Raster& r, bool on) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Box track{6, 8, w - 12, h - 16};
    Shape s = RoundRect(track, track.h / 2);
    const Tone& t = on ? kGreen : kGrey;
    r.Fill(Grow(s, 3), Solid(t.dark));
    // Darker at the top and lighter below, the reverse of raised parts, so the track looks sunk
    // in.
    r.Fill(s, Vertical(track.y, t.base.Scaled(0.85f), track.y + track.h, t.light));
    // On a 168-pixel sprite the knob sits at 168 - 8 - 34 = 126 or 8 + 34 = 42, mirror images.
    float kx = on ? w - 8 - track.h / 2 : 8 + track.h / 2;
    Vec2 k{kx, h / 2};
    Shadow(r, Circle(k, track.h / 2 - 2), 3, {0, 3});
    r.Fill(Circle(k, track.h / 2 - 2), Vertical(k.y - track.h / 2, kWhite, k.y + track.h / 2, Rgba::Hex(0xD0D6DC)));
}

void ProgressBar(Raster& r, bool fill) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Box b{4, 4, w - 8, h - 8};
    // Fill and background use the same box and radius, so one fits exactly over the other. 4 + 18
    // = 22 is the border given in their rows.
    Shape s = RoundRect(b, b.h / 2);
    if (fill) {
        r.Fill(s, Vertical(b.y, Rgba::Hex(0xFFF07A), b.y + b.h, Rgba::Hex(0xF59A0A)));
        Gloss(r, s, b, 0.5f);
    } else {
        r.Fill(Grow(s, 2), Solid(Rgba::Hex(0x0A1A3A, 0.9f)));
        r.Fill(s, Vertical(b.y, Rgba::Hex(0x1A2A4A), b.y + b.h, Rgba::Hex(0x2E4470)));
    }
}

// A soft cloud of four puffs, lit from above.
void Cloud(Raster& r) {
    // One union and one fill: separate fills would show each puff's soft edge inside the cloud.
    Shape puffs = Union(Union(Circle({70, 78}, 42), Circle({122, 58}, 52)), Union(Circle({176, 76}, 40), Ellipse({124, 96}, {104, 26})));
    r.Fill(puffs, Vertical(10, kWhite, 124, Rgba::Hex(0xD8D0F0)), 2);
}

void Spark(Raster& r) {
    Vec2 c = Centre(r);
    // Fades to white with alpha 0, not to black, so the rim of the glow has no grey tint.
    r.Fill(Circle(c, c.x - 2), Radial(c, c.x - 2, kWhite.WithAlpha(0.8f), kWhite.WithAlpha(0)));
    r.Fill(Star(c, c.x - 4, c.x * 0.12f, 4), Solid(kWhite));
}

// ---- panel parts and glyphs --------------------------------------------------------------

// A light inset band on a panel's cream card, for a row of the panel.
void PanelRow(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Shape s = RoundRect({3, 3, w - 6, h - 6}, 30);
    r.Fill(s, Solid(Rgba::Hex(0xC9A66B)));
    // Leaves the darker shape showing 3 pixels above, 2 at the sides and 1 below, which reads as a
    // hollow.
    r.Fill(RoundRect({5, 6, w - 10, h - 10}, 28), Vertical(6, Rgba::Hex(0xF2E2C2), h - 4, Rgba::Hex(0xFFF6E4)));
}

// A tile of the fruit collection: a white cushion with a golden rim.
void FruitCell(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Box body{6, 5, w - 12, h - 14};
    Shape s = RoundRect(body, 26);
    Shadow(r, s, 4, {0, 4}, 0.25f);
    r.Fill(Grow(s, 3), Solid(Rgba::Hex(0xD9A441)));
    r.Fill(s, Vertical(body.y, kWhite, body.y + body.h, Rgba::Hex(0xF1E6D2)));
    r.Fill(Intersect(s, Ellipse({w / 2, body.y + body.h * 0.15f}, {w * 0.45f, body.h * 0.25f})), Solid(kWhite.WithAlpha(0.5f)), 4);
}

// The cash-reward service's own coin: a blue token with a white gem.
void TokenCoin(Raster& r) {
    Vec2 c{64, 62};
    Shape gem = Polygon({{c.x - 16, c.y - 16}, {c.x + 16, c.y - 16}, {c.x + 28, c.y - 3}, {c.x, c.y + 26}, {c.x - 28, c.y - 3}});
    // An emblem of radius 0 leaves the face plain, since the gem has several colours and is
    // painted separately on top.
    GoldCoin(r, c, 54, kBlue, Circle(c, 0));
    r.Fill(Grow(gem, 3), Solid(kBlue.dark), 1.5f, {0, 2});
    r.Fill(gem, Vertical(c.y - 16, kWhite, c.y + 26, Rgba::Hex(0xBFE8FF)));
    r.Fill(Polygon({{c.x - 16, c.y - 16}, {c.x + 16, c.y - 16}, {c.x + 8, c.y - 3}, {c.x - 8, c.y - 3}}), Solid(Rgba::Hex(0xE6F6FF)));
    r.Fill(Polygon({{c.x - 8, c.y - 3}, {c.x + 8, c.y - 3}, {c.x, c.y + 26}}), Solid(Rgba::Hex(0x9AD6FF)));
}

void MailGlyph(Raster& r) {
    Vec2 c = Centre(r);
    Box body{c.x - 40, c.y - 28, 80, 56};
    WhiteGlyph(r, RoundRect(body, 8));
    Shape flap = Union(Capsule({body.x + 8, body.y + 8}, {c.x, c.y + 6}, 7), Capsule({c.x, c.y + 6}, {body.x + body.w - 8, body.y + 8}, 7));
    r.Fill(flap, Solid(Rgba::Hex(0x1F7BE0)));
}

void ShieldGlyph(Raster& r) {
    Vec2 c = Centre(r);
    // The box ends at 4 and the triangle starts at -4; the overlap avoids a seam.
    Shape shield = Union(RoundRect({c.x - 34, c.y - 40, 68, 44}, 10),
                         Polygon({{c.x - 34, c.y - 4}, {c.x + 34, c.y - 4}, {c.x, c.y + 42}}));
    WhiteGlyph(r, Grow(Grow(shield, 4), -4));
    Shape tick = Union(Capsule({c.x - 16, c.y - 4}, {c.x - 4, c.y + 8}, 9), Capsule({c.x - 4, c.y + 8}, {c.x + 18, c.y - 16}, 9));
    r.Fill(tick, Solid(Rgba::Hex(0x2EA322)));
}

void PageGlyph(Raster& r) {
    Vec2 c = Centre(r);
    // The triangle reaches 4 pixels past the page, so the rounded corner goes with the cut.
    Shape page = Subtract(RoundRect({c.x - 30, c.y - 40, 60, 80}, 8), Polygon({{c.x + 12, c.y - 44}, {c.x + 34, c.y - 44}, {c.x + 34, c.y - 22}}));
    WhiteGlyph(r, page);
    for (int i = 0; i < 4; ++i) {
        float y = c.y - 18 + static_cast<float>(i) * 14;
        r.Fill(Capsule({c.x - 18, y}, {c.x + (i == 3 ? 4.0f : 18.0f), y}, 6), Solid(Rgba::Hex(0x2EA322)));
    }
}

// Wi-fi waves struck through: the network-error panel's picture.
void NoNetworkIcon(Raster& r) {
    float w = static_cast<float>(r.width());
    // On the 200-pixel sprite the waves start from (100, 136), low on the disc, because they
    // spread upwards to 58 + 4.5 = 62.5 above it.
    Vec2 c{w / 2, w * 0.68f};
    GlossyDisc(r, {w / 2, w / 2 - 2}, w / 2 - 8, kBlue);
    for (int k = 0; k < 3; ++k) {
        float radius = 18 + static_cast<float>(k) * 20;
        // A triangle opening 90 degrees upwards cuts a quarter from each ring. Its far side is 120
        // away, beyond the largest ring.
        Shape arc = Intersect(Ring(c, radius, 9), Polygon({{c.x, c.y}, {c.x - 120, c.y - 120}, {c.x + 120, c.y - 120}}));
        WhiteGlyph(r, arc);
    }
    WhiteGlyph(r, Circle(c, 9));
    // Painted last, with a white border so that the red stands off the blue disc.
    Shape slash = Capsule({w * 0.27f, w * 0.25f}, {w * 0.73f, w * 0.75f}, 13);
    r.Fill(Grow(slash, 4), Solid(kWhite));
    r.Fill(slash, Vertical(0, kRed.light, w, kRed.base));
}

// An "i" on a blue disc: the message panel's picture.
void InfoIcon(Raster& r) {
    float w = static_cast<float>(r.width());
    GlossyDisc(r, {w / 2, w / 2 - 2}, w / 2 - 8, kOrange);
    Label(r, "!", {w / 2, w / 2 - 2}, w * 0.62f, kWhite, Rgba::Hex(0xFFF0C0), 4, kOrange.dark);
}

// ---- shop ----------------------------------------------------------------------------------

// A treasure chest, richer by level: 1 wood with iron, 2 coins showing, 3 gold with gems and a glow.
void ShopChest(Raster& r, int level) {
    const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    const Vec2 c{w / 2, h / 2};
    const Tone wood = level < 3 ? Tone{Rgba::Hex(0xD8945A), Rgba::Hex(0x9A5A2A), Rgba::Hex(0x5A3014)}
                                : Tone{Rgba::Hex(0xFFE89A), Rgba::Hex(0xE8A81C), Rgba::Hex(0x8A5A06)};
    const Tone band = level < 3 ? Tone{Rgba::Hex(0xE8EEF4), Rgba::Hex(0x9AA4AE), Rgba::Hex(0x4A525A)} : kRed;
    // The glow has to lie behind the chest, so it comes first; its alpha is 0 at the circle's
    // edge.
    if (level == 3) r.Fill(Circle(c, w * 0.48f), Radial(c, w * 0.48f, Rgba::Hex(0xFFF6B0, 0.9f), Rgba::Hex(0xFFF6B0, 0)));
    Box body{w * 0.14f, h * 0.46f, w * 0.72f, h * 0.40f};
    // The lid ends at 0.50 of the height and the body starts at 0.46, so a closed chest has no
    // gap.
    Box lid{w * 0.14f, h * 0.22f, w * 0.72f, h * 0.28f};
    Shape bodyS = RoundRect(body, 10);
    // The ellipse's centre is on the lid's lower edge, and the box keeps its upper half plus 4
    // pixels: a domed lid with a flat base.
    Shape lidS = Intersect(Ellipse({c.x, lid.y + lid.h}, {lid.w / 2, lid.h}), RoundRect({lid.x, lid.y, lid.w, lid.h + 4}, 4));
    // From level 2 the lid stands open over a heap of coins.
    if (level >= 2) lidS = Move(lidS, {0, -h * 0.16f});
    Outlined(r, lidS, lid.y - h * 0.16f, lid.y + lid.h, wood.light, wood.base, 4);
    if (level >= 2)
        for (int i = 0; i < 5; ++i) {
            const float x = body.x + body.w * (0.14f + 0.18f * static_cast<float>(i));
            // Odd coins sit 12 higher, which makes two rows out of five coins.
            const float y = body.y - 4 - (i % 2 ? 12.0f : 0.0f);
            // GoldCoin does not move its emblem, so the star is built at the coin's own x and y.
            GoldCoin(r, {x, y}, w * 0.085f, kGold, Star({x, y}, w * 0.04f, w * 0.018f, 5));
        }
    // The body follows the coins and hides their lower parts, so they seem to lie inside.
    Outlined(r, bodyS, body.y, body.y + body.h, wood.light, wood.base, 4);
    // The left band starts at 20% and the right one ends at 80%, hence the - 14 for its width.
    // Cutting to body and lid keeps bands out of the gap under an open lid.
    for (float x : {body.x + body.w * 0.2f, body.x + body.w * 0.8f - 14})
        r.Fill(Intersect(Union(bodyS, lidS), RoundRect({x, 0, 14, h}, 3)), Vertical(body.y, band.light, body.y + body.h, band.base));
    r.Fill(Intersect(bodyS, RoundRect({body.x, body.y, body.w, 10}, 3)), Solid(wood.dark.WithAlpha(0.6f)));
    Shape lock = RoundRect({c.x - 14, body.y + 4, 28, 34}, 6);
    r.Fill(Grow(lock, 3), Solid(kInk));
    r.Fill(lock, Vertical(body.y, kGold.light, body.y + 38, kGold.base));
    r.Fill(Circle({c.x, body.y + 18}, 5), Solid(kInk));
    Gloss(r, bodyS, body, 0.3f);
    if (level == 3)
        for (Vec2 at : {Vec2{body.x + body.w * 0.36f, body.y + body.h * 0.62f}, Vec2{body.x + body.w * 0.64f, body.y + body.h * 0.62f}}) {
            Shape gem = Rotate(RoundRect({at.x - 9, at.y - 9, 18, 18}, 3), at, 45);
            r.Fill(Grow(gem, 2), Solid(kInk));
            r.Fill(gem, Vertical(at.y - 9, Rgba::Hex(0xB0E0FF), at.y + 9, Rgba::Hex(0x3A8AE0)));
        }
}

// The sale badge: a red burst with a white rim.
void SaleBurst(Raster& r) {
    const float w = static_cast<float>(r.width());
    const Vec2 c{w / 2, w / 2};
    // Tips at 73.6 plus the white 4 make 77.6, within the 80 from the middle of a 160-pixel
    // sprite.
    Shape burst = Star(c, w * 0.46f, w * 0.38f, 16);
    Shadow(r, burst, 4, {0, 4});
    r.Fill(Grow(burst, 4), Solid(kWhite));
    r.Fill(burst, Radial({c.x - w * 0.1f, c.y - w * 0.12f}, w * 0.6f, Rgba::Hex(0xFF7A5A), Rgba::Hex(0xD8141A)));
    r.Fill(Ring(c, w * 0.3f, 3), Solid(kWhite.WithAlpha(0.45f)));
}

// ---- lucky draw ---------------------------------------------------------------------------

// Directions on a wheel as the scene turns it: angle 0 points straight down
// and angles grow counter-clockwise on screen (y grows downwards here).
Vec2 WheelDirection(float deg) { return {std::sin(deg * kPi / 180), std::cos(deg * kPi / 180)}; }

// The slice of a disc of radius `radius` within `half` degrees of `mid`.
Shape Wedge(Vec2 c, float radius, float mid, float half) {
    return [=](Vec2 p) {
        Vec2 q = p - c;
        float len = std::sqrt(q.x * q.x + q.y * q.y);
        float a = std::atan2(q.x, q.y) * 180 / kPi - mid;
        // Brings the angle into -180 to 180 so a sector may cross the seam. With mid 350 and a
        // point at 5, a = -345; adding 540 gives 195, and 195 - 180 = 15, the true difference.
        a = std::fmod(std::fmod(a, 360.0f) + 540.0f, 360.0f) - 180.0f;
        // Degrees past the side, times the distance from the centre, make pixels of arc, so the
        // sides are anti-aliased alike near the hub and at the rim. The floor of 1 keeps it from
        // vanishing at the centre.
        float across = (std::fabs(a) - half) * kPi / 180 * std::max(len, 1.0f);
        return std::max(len - radius, across);
    };
}

void LuckyBackground(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // Radius 0 makes a plain rectangle. Border pixel centres are half a pixel inside, d = -0.5,
    // which is full coverage, so the background is opaque to its edges.
    r.Fill(RoundRect({0, 0, w, h}, 0), Vertical(0, Rgba::Hex(0x4A1A86), h, Rgba::Hex(0x160932)));
    Vec2 c{w / 2, h * 0.42f};
    // 18 rays 20 degrees apart and 10 wide, so rays and gaps are equal.
    for (int i = 0; i < 18; ++i)
        r.Fill(Wedge(c, h, 20.0f * static_cast<float>(i), 5), Radial(c, h * 0.7f, kWhite.WithAlpha(0.10f), kWhite.WithAlpha(0)));
    r.Fill(Circle(c, w * 0.7f), Radial(c, w * 0.7f, Rgba::Hex(0xD04AF0, 0.35f), Rgba::Hex(0xD04AF0, 0)));
    const Vec2 sparkles[] = {{40, 70}, {300, 110}, {70, 380}, {320, 420}, {190, 40}, {30, 560}, {330, 600}, {260, 250}, {90, 220}};
    for (size_t i = 0; i < std::size(sparkles); ++i) {
        float s = 3.0f + static_cast<float>(i % 3) * 2;
        r.Fill(Star(sparkles[i], s * 2.2f, s * 0.5f, 4), Solid(kWhite.WithAlpha(0.55f)), 1);
    }
}

void WheelDisc(Raster& r) {
    Vec2 c = Centre(r);
    float R = c.x - 10;
    // 20 sectors divide evenly by 4 tones, so the last one, blue, meets red and no neighbours
    // match.
    const Tone tones[4] = {kRed, kGold, kPurple, kBlue};
    Shadow(r, Circle(c, R), 8, {0, 6}, 0.4f);
    r.Fill(Circle(c, R), Solid(Rgba::Hex(0x5A2A06)));
    for (int i = 0; i < 20; ++i) {
        const Tone& t = tones[i % 4];
        // Sector i covers 9 degrees to each side of 18 * i, so sector 0 is centred straight down
        // and the 20 close the circle.
        r.Fill(Wedge(c, R - 6, 18.0f * static_cast<float>(i), 9), Radial(c, R, t.base.Scaled(0.85f), t.light));
    }
    // Gold spokes between the sectors and a ring around the hub.
    for (int i = 0; i < 20; ++i) {
        // Half a sector further: spokes lie on the borders, the first at 9 degrees.
        float a = 18.0f * static_cast<float>(i) + 9;
        Vec2 d = WheelDirection(a);
        Shape spoke = Capsule({c.x + d.x * R * 0.18f, c.y + d.y * R * 0.18f}, {c.x + d.x * (R - 6), c.y + d.y * (R - 6)}, 7);
        r.Fill(spoke, Solid(Rgba::Hex(0xFFE27A)));
        r.Fill(Circle({c.x + d.x * (R - 22), c.y + d.y * (R - 22)}, 7), Radial({c.x + d.x * (R - 24), c.y + d.y * (R - 24)}, 8, kWhite, Rgba::Hex(0xF2B21C)));
    }
    r.Fill(Ring(c, R - 4, 8), Solid(Rgba::Hex(0xFFD24A)));
    // Covers the spokes' inner ends, which start at 0.18 R; the ring above does the same at their
    // outer ends.
    r.Fill(Circle(c, R * 0.2f), Solid(Rgba::Hex(0x6A3A0A)));
    // A soft light from above over the whole face.
    r.Fill(Intersect(Circle(c, R - 8), Ellipse({c.x, c.y - R * 0.45f}, {R * 0.95f, R * 0.6f})), Solid(kWhite.WithAlpha(0.12f)), 20);
}

void WheelRim(Raster& r) {
    Vec2 c = Centre(r);
    // On 1000 pixels this is 494 and 438. WheelDisc has a radius of 440 on its 900, so at equal
    // scale the rim overlaps the disc by 2 pixels; change both together.
    float outer = c.x - 6, inner = outer - 56;
    Shape rim = Subtract(Circle(c, outer), Circle(c, inner));
    Shadow(r, rim, 8, {0, 8}, 0.4f);
    r.Fill(rim, Radial(c, outer, Rgba::Hex(0xFF5A4A), Rgba::Hex(0x8C1010)));
    r.Fill(Ring(c, outer - 3, 6), Solid(Rgba::Hex(0xFFE27A)));
    r.Fill(Ring(c, inner + 3, 6), Solid(Rgba::Hex(0xFFE27A)));
    const float mid = (outer + inner) / 2;
    for (int i = 0; i < 24; ++i) {
        Vec2 d = WheelDirection(15.0f * static_cast<float>(i));
        Vec2 p{c.x + d.x * mid, c.y + d.y * mid};
        // A glow that fades to clear, then the bulb; 24 bulbs 15 degrees apart alternate white and
        // warm.
        r.Fill(Circle(p, 16), Radial(p, 16, Rgba::Hex(0xFFF6C0, 0.6f), Rgba::Hex(0xFFE070, 0)), 6);
        r.Fill(Circle(p, 10), Radial({p.x - 3, p.y - 3}, 12, kWhite, i % 2 ? Rgba::Hex(0xFFE060) : Rgba::Hex(0xFFFFFF)));
    }
}

void WheelPointer(Raster& r) {
    float w = static_cast<float>(r.width());
    Vec2 c{w / 2, 0};
    // The tip points up, at y 10. Triangle and circle overlap from 88 to 118, so they get one
    // outline, which ends at 192 + 6 = 198 of 200.
    Shape arrow = Union(Polygon({{c.x, 10}, {c.x + 46, 118}, {c.x - 46, 118}}), Circle({c.x, 140}, 52));
    Outlined(r, arrow, 10, 192, Rgba::Hex(0xFFE27A), Rgba::Hex(0xE0902A), 6, Rgba::Hex(0x6A3A04));
    r.Fill(Circle({c.x, 140}, 30), Radial({c.x - 8, 132}, 36, Rgba::Hex(0xFF8A7A), Rgba::Hex(0xB0100A)));
    Gloss(r, Circle({c.x, 140}, 30), {c.x - 30, 110, 60, 60}, 0.5f);
}

void WheelHub(Raster& r) {
    Vec2 c = Centre(r);
    GoldCoin(r, c, c.x - 12, kGold, Star(c, (c.x - 12) * 0.5f, (c.x - 12) * 0.22f, 5));
}

void HomeGlyph(Raster& r) {
    Shape roof = Polygon({{64, 18}, {112, 62}, {98, 62}, {64, 32}, {30, 62}, {16, 62}});
    // The door is cut from the walls before the roof is added. It reaches y 108 where the walls
    // end at 106, so it is open at the bottom.
    Shape house = Union(roof, Subtract(RoundRect({32, 54, 64, 52}, 6), RoundRect({54, 74, 20, 34}, 4)));
    WhiteGlyph(r, Grow(house, 1));
}

void SlotsPageIcon(Raster& r) {
    Shape body = RoundRect({16, 22, 84, 90}, 14);
    Outlined(r, body, 22, 112, Rgba::Hex(0xFF6A5A), Rgba::Hex(0xB0100A), 4);
    Shape window = RoundRect({26, 42, 64, 36}, 6);
    r.Fill(window, Solid(Rgba::Hex(0xFFF6E0)));
    // The sevens at 36, 58 and 80 are centred on the window, whose middle is 26 + 32 = 58.
    for (int i = 0; i < 3; ++i) Label(r, "7", {36.0f + 22 * static_cast<float>(i), 60}, 30, Rgba::Hex(0xFF6A5A), Rgba::Hex(0xB0100A), 1.5f);
    r.Fill(Capsule({110, 40}, {110, 80}, 6), Solid(Rgba::Hex(0xD0D6DC)));
    r.Fill(Circle({110, 36}, 10), Radial({107, 33}, 12, Rgba::Hex(0xFFB0A0), Rgba::Hex(0xE0302A)));
    r.Fill(RoundRect({34, 88, 48, 12}, 6), Solid(Rgba::Hex(0x5A0A0A)));
}

void WheelPageIcon(Raster& r) {
    Vec2 c{64, 60};
    const Tone tones[4] = {kRed, kGold, kPurple, kBlue};
    Shadow(r, Circle(c, 50), 4, {0, 4});
    r.Fill(Circle(c, 52), Solid(Rgba::Hex(0xFFD24A)));
    for (int i = 0; i < 8; ++i) r.Fill(Wedge(c, 46, 45.0f * static_cast<float>(i), 22.5f), Solid(tones[i % 4].base));
    r.Fill(Circle(c, 12), Radial({c.x - 3, c.y - 3}, 14, kWhite, Rgba::Hex(0xF2B21C)));
    Shape pointer = Polygon({{c.x - 12, 124}, {c.x + 12, 124}, {c.x, 100}});
    Outlined(r, pointer, 100, 124, Rgba::Hex(0xFFF0A0), Rgba::Hex(0xF2B21C), 3);
}

void ScratchPageIcon(Raster& r) {
    // Card, cover and streak turn by -8 about {64, 64}. The coin sits on that point and needs no
    // turn.
    Shape card = Rotate(RoundRect({18, 24, 92, 80}, 12), {64, 64}, -8);
    Outlined(r, card, 24, 104, Rgba::Hex(0x8DF25C), Rgba::Hex(0x2EA322), 4);
    Shape cover = Rotate(RoundRect({28, 36, 72, 56}, 8), {64, 64}, -8);
    r.Fill(cover, Vertical(36, Rgba::Hex(0xE2E5E8), 92, Rgba::Hex(0x9CA3AA)));
    // The scratched streak shows a coin underneath.
    Shape streak = Intersect(cover, Rotate(Capsule({30, 70}, {98, 56}, 22), {64, 64}, -8));
    r.Fill(streak, Solid(Rgba::Hex(0xFFF6D8)));
    GoldCoin(r, {64, 64}, 14, kGold, Star({64, 64}, 6, 2.5f, 5));
}

void TabMarker(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Box b{6, 6, w - 12, h - 12};
    Shape s = RoundRect(b, 36);
    r.Fill(s, Solid(Rgba::Hex(0xFFD24A, 0.5f)), 8);
    r.Fill(s, Vertical(b.y, Rgba::Hex(0x9A5AE8), b.y + b.h, Rgba::Hex(0x5A22A8)));
    // The shape less itself shrunk by 4 is a 4-pixel line just inside the edge.
    r.Fill(Subtract(s, Grow(s, -4)), Solid(Rgba::Hex(0xFFE27A)));
    Gloss(r, s, b, 0.3f);
}

void BottomBar(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    r.Fill(RoundRect({0, 0, w, h}, 0), Vertical(0, Rgba::Hex(0x3A1A6A), h, Rgba::Hex(0x1A0A36)));
    r.Fill(RoundRect({0, 0, w, 8}, 0), Vertical(0, Rgba::Hex(0xFFF0A0), 8, Rgba::Hex(0xD8901A)));
    // Gold to y 8 and this shade to y 12 both lie in the row's unstretched top of 20, so they keep
    // their height.
    r.Fill(RoundRect({0, 8, w, 4}, 0), Solid(Rgba::Hex(0x000000, 0.3f)));
}

void TabSplit(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Shape line = Capsule({w / 2, 8}, {w / 2, h - 8}, 4);
    // The gradient ends at half the height, so the lower half keeps 0.8 and the top fades out.
    r.Fill(line, Linear({0, 0}, Rgba::Hex(0xFFE27A, 0.1f), {0, h / 2}, Rgba::Hex(0xFFE27A, 0.8f)));
}

void Sunburst(Raster& r) {
    Vec2 c = Centre(r);
    // 16 rays 13 degrees wide, 22.5 apart. Sizes follow c.x, so the same painter serves sprites of
    // 256 and 512.
    for (int i = 0; i < 16; ++i)
        r.Fill(Wedge(c, c.x, 22.5f * static_cast<float>(i), 6.5f), Radial(c, c.x, Rgba::Hex(0xFFF6C0, 0.75f), Rgba::Hex(0xFFD24A, 0)), 2);
    r.Fill(Circle(c, c.x * 0.45f), Radial(c, c.x * 0.45f, Rgba::Hex(0xFFFFFF, 0.7f), Rgba::Hex(0xFFE070, 0)));
}

void HorseshoeSymbol(Raster& r) {
    Vec2 c{75, 80};
    // A U open at the top, with its nail holes along the arc.
    Shape shoe = Subtract(Subtract(Circle(c, 56), Circle(c, 30)), Wedge(c, 80, 180, 32));
    Outlined(r, shoe, 24, 136, Rgba::Hex(0xF0F4F8), Rgba::Hex(0x8A929C), 5, Rgba::Hex(0x3A424C));
    for (int i = 0; i < 8; ++i) {
        // Nails run from -120 to 120 degrees; the gap at the top begins at 180 - 32 = 148. Radius
        // 43 is the middle of the iron, between 30 and 56.
        Vec2 d = WheelDirection(-120.0f + 34.3f * static_cast<float>(i));
        r.Fill(Circle({c.x + d.x * 43, c.y + d.y * 43}, 4.5f), Solid(Rgba::Hex(0x3A424C)));
    }
}

void RingSymbol(Raster& r) {
    Vec2 c{75, 88};
    Shape band = Ring(c, 40, 14);
    Outlined(r, band, 48, 128, Rgba::Hex(0xFFF0A0), Rgba::Hex(0xD08A0A), 4, Rgba::Hex(0x6A3A04));
    // The stone is painted after the band and hides its top.
    Shape gem = Polygon({{c.x - 26, 36}, {c.x + 26, 36}, {c.x + 36, 50}, {c.x, 80}, {c.x - 36, 50}});
    Outlined(r, gem, 36, 80, Rgba::Hex(0xF0C8FF), Rgba::Hex(0xB040E0), 4, Rgba::Hex(0x4A0A6A));
    r.Fill(Polygon({{c.x - 20, 40}, {c.x - 4, 40}, {c.x - 12, 52}}), Solid(kWhite.WithAlpha(0.7f)));
}

void Lever(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Shape stick = Capsule({w / 2, 70}, {w / 2, h - 40}, 16);
    Outlined(r, stick, 70, h - 40, Rgba::Hex(0xFFFFFF), Rgba::Hex(0x9CA3AA), 3, Rgba::Hex(0x3A424C));
    Shape base = RoundRect({w / 2 - 30, h - 56, 60, 44}, 12);
    Outlined(r, base, h - 56, h - 12, Rgba::Hex(0xFFE27A), Rgba::Hex(0xB86A06), 4);
    // The ball covers the top of the stick, as the base covered its foot.
    GlossyDisc(r, {w / 2, 46}, 36, kRed);
}

void ReelGlow(Raster& r, Rgba colour) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // The margin of 14 has room for the blur of 12, so the glow is not cut off. 14 + 22 = 36 fits
    // the border of 40.
    Box b{14, 14, w - 28, h - 28};
    Shape frame = Subtract(RoundRect(b, 22), RoundRect({b.x + 8, b.y + 8, b.w - 16, b.h - 16}, 16));
    r.Fill(frame, Solid(colour.WithAlpha(0.6f)), 12);
    r.Fill(frame, Solid(colour));
    r.Fill(Subtract(RoundRect({b.x + 2, b.y + 2, b.w - 4, b.h - 4}, 20), RoundRect({b.x + 5, b.y + 5, b.w - 10, b.h - 10}, 18)),
           Solid(kWhite.WithAlpha(0.8f)));
}

void DigitGlyph(Raster& r, const std::string& glyph) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    float size = h * 0.92f;
    // Lettering centres the ink, which would leave a comma or point floating at mid height. It is
    // moved down by 0.3 of the height, from 39 to 62.4 on 78 pixels.
    Vec2 c{w / 2, h / 2 + (glyph == "," || glyph == "." ? h * 0.3f : 0)};
    Label(r, glyph, c, size, Rgba::Hex(0xFFF6C0), Rgba::Hex(0xF2A20A), 4, Rgba::Hex(0x5A2A04));
}

void HelpGlyph(Raster& r) {
    GlossyDisc(r, {52, 50}, 44, kBlue);
    WhiteGlyph(r, Lettering("?", {52, 52}, 64));
}

// ---- scratch-card art -------------------------------------------------------------------

const Tone kThemeTones[5] = {kBlue, kRed, kGreen, kGold, kPurple};

void ThemeCard(Raster& r, int theme) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // theme indexes the five tones directly, so it must be 0 to 4.
    const Tone& t = kThemeTones[theme];
    Box b{8, 8, w - 16, h - 20};
    Shape card = RoundRect(b, 28);
    Shadow(r, card, 8, {0, 8}, 0.4f);
    r.Fill(Grow(card, 4), Solid(Rgba::Hex(0xFFE27A)));
    r.Fill(card, Vertical(b.y, t.light, b.y + b.h, t.dark));
    // A lattice of faint diamonds and a glow behind the middle.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 6; ++col) {
            // Diamonds stand 52 apart and rows 48, with odd rows moved by half a step, 26. The
            // card cuts those at its edge.
            Vec2 p{b.x + 26 + 52 * static_cast<float>(col) + (row % 2 ? 26 : 0), b.y + 30 + 48 * static_cast<float>(row)};
            r.Fill(Intersect(card, Rotate(RoundRect({p.x - 9, p.y - 9, 18, 18}, 3), p, 45)), Solid(kWhite.WithAlpha(0.12f)));
        }
    r.Fill(Circle({w / 2, h * 0.45f}, w * 0.4f), Radial({w / 2, h * 0.45f}, w * 0.4f, kWhite.WithAlpha(0.3f), kWhite.WithAlpha(0)));
    r.Fill(Subtract(RoundRect({b.x + 12, b.y + 12, b.w - 24, b.h - 24}, 20), RoundRect({b.x + 16, b.y + 16, b.w - 32, b.h - 32}, 17)),
           Solid(kWhite.WithAlpha(0.6f)));
    Gloss(r, card, b, 0.25f);
}

// Icon k (1-based) of the scratch symbols: 1..5 the themes' bright main
// icons, 6..25 silver decoys of varied shapes.
Shape ScratchIconShape(int k, Vec2 c) {
    // Shapes stay within about 45 pixels of c on each axis, which fits the gradient range in
    // ScratchIcon. A number outside 1 to 24 gives the cross.
    switch (k) {
        case 1: return Polygon({{c.x - 34, c.y - 16}, {c.x - 18, c.y - 34}, {c.x + 18, c.y - 34}, {c.x + 34, c.y - 16}, {c.x, c.y + 38}});
        case 2: return Union(Union(Circle({c.x - 17, c.y - 10}, 21), Circle({c.x + 17, c.y - 10}, 21)),
                             Polygon({{c.x - 36, c.y - 2}, {c.x + 36, c.y - 2}, {c.x, c.y + 38}}));
        case 3: return Star(c, 44, 19, 5);
        case 4: return Union(Union(Circle({c.x, c.y - 18}, 17), Circle({c.x, c.y + 16}, 17)),
                             Union(Circle({c.x - 17, c.y - 1}, 17), Union(Circle({c.x + 17, c.y - 1}, 17), Capsule({c.x, c.y + 10}, {c.x + 10, c.y + 40}, 7))));
        case 5: return Union(Polygon({{c.x - 40, c.y + 26}, {c.x - 40, c.y - 22}, {c.x - 20, c.y}, {c.x, c.y - 34}, {c.x + 20, c.y}, {c.x + 40, c.y - 22}, {c.x + 40, c.y + 26}}),
                             RoundRect({c.x - 40, c.y + 22, 80, 14}, 4));
        case 6: return Subtract(Circle(c, 36), Circle({c.x + 16, c.y - 10}, 30));                        // moon
        case 7: return Union(Union(Circle({c.x, c.y - 4}, 28), RoundRect({c.x - 36, c.y + 8, 72, 14}, 6)),
                             Circle({c.x, c.y + 30}, 8));                                                // bell
        case 8: return Ring(c, 28, 14);                                                                  // ring
        case 9: return Polygon({{c.x + 8, c.y - 40}, {c.x - 24, c.y + 6}, {c.x - 2, c.y + 6}, {c.x - 10, c.y + 40}, {c.x + 24, c.y - 8}, {c.x + 2, c.y - 8}});  // bolt
        case 10: return Union(Circle({c.x, c.y + 12}, 26), Polygon({{c.x - 22, c.y + 2}, {c.x + 22, c.y + 2}, {c.x, c.y - 40}}));  // drop
        case 11: return Union(Circle(c, 12), Union(Union(Circle({c.x, c.y - 24}, 14), Circle({c.x, c.y + 24}, 14)),
                                                   Union(Circle({c.x - 24, c.y}, 14), Circle({c.x + 24, c.y}, 14))));  // flower
        case 12: return Union(Union(Ellipse({c.x - 14, c.y + 24}, {14, 10}), Capsule({c.x - 2, c.y + 24}, {c.x - 2, c.y - 34}, 7)),
                              Capsule({c.x - 2, c.y - 34}, {c.x + 22, c.y - 20}, 8));                    // note
        case 13: return Polygon({{c.x - 32, c.y - 32}, {c.x + 32, c.y - 32}, {c.x + 30, c.y + 4}, {c.x, c.y + 38}, {c.x - 30, c.y + 4}});  // shield
        case 14: return Union(Ring({c.x, c.y - 16}, 16, 10), Union(Capsule({c.x, c.y}, {c.x, c.y + 38}, 10), Capsule({c.x, c.y + 30}, {c.x + 14, c.y + 30}, 8)));  // key
        case 15: return Rotate(RoundRect({c.x - 26, c.y - 26, 52, 52}, 8), c, 45);                     // diamond tile
        case 16: return Polygon({{c.x, c.y - 38}, {c.x + 36, c.y + 30}, {c.x - 36, c.y + 30}});        // triangle
        case 17: return Polygon({{c.x - 20, c.y - 34}, {c.x + 20, c.y - 34}, {c.x + 38, c.y}, {c.x + 20, c.y + 34}, {c.x - 20, c.y + 34}, {c.x - 38, c.y}});  // hexagon
        case 18: return Union(Union(Circle({c.x - 14, c.y - 4}, 18), Circle({c.x + 14, c.y - 4}, 18)),
                              Union(Polygon({{c.x - 30, c.y + 4}, {c.x + 30, c.y + 4}, {c.x, c.y - 38}}), Capsule({c.x, c.y + 4}, {c.x, c.y + 36}, 8)));  // spade
        case 19: return Union(Union(Circle({c.x, c.y - 18}, 15), Circle({c.x - 17, c.y + 6}, 15)),
                              Union(Circle({c.x + 17, c.y + 6}, 15), Capsule({c.x, c.y}, {c.x, c.y + 36}, 8)));  // club
        case 20: return Union(Ellipse(c, {20, 36}), Capsule({c.x, c.y + 30}, {c.x, c.y + 42}, 6));     // leaf
        // Subtract makes the bowl by taking the upper half off a circle; a rim, a stem and a foot
        // are then added.
        case 21: return Union(Union(Subtract(Circle({c.x, c.y - 10}, 30), RoundRect({c.x - 40, c.y - 44, 80, 34}, 0)),
                                    RoundRect({c.x - 30, c.y - 14, 60, 8}, 2)),
                              Union(Capsule({c.x, c.y + 16}, {c.x, c.y + 30}, 10), RoundRect({c.x - 20, c.y + 28, 40, 10}, 4)));  // cup
        case 22: return Union(RoundRect({c.x - 28, c.y - 6, 56, 44}, 8), Subtract(Ring({c.x, c.y - 8}, 18, 9), RoundRect({c.x - 30, c.y - 8, 60, 40}, 0)));  // lock
        case 23: return Union(Circle({c.x, c.y + 6}, 30), Capsule({c.x + 16, c.y - 22}, {c.x + 26, c.y - 34}, 8));  // ball
        case 24: return Union(Polygon({{c.x - 38, c.y + 30}, {c.x - 16, c.y - 36}, {c.x + 6, c.y + 30}}),
                              Polygon({{c.x - 6, c.y + 30}, {c.x + 18, c.y - 12}, {c.x + 40, c.y + 30}}));  // mountains
        default: return Union(Union(Capsule({c.x - 30, c.y}, {c.x + 30, c.y}, 12), Capsule({c.x, c.y - 30}, {c.x, c.y + 30}, 12)),
                              Circle(c, 18));                                                          // cross
    }
}

void ScratchIcon(Raster& r, int k) {
    Vec2 c{64, 62};
    Shape s = ScratchIconShape(k, c);
    if (k <= 5) {
        // Each theme's card and its main icon share a colour (themes 0..4 have main icons 1, 2, 4, 5, 3).
        static constexpr int kThemeOfMainIcon[5] = {0, 1, 4, 2, 3};
        // For k = 3 the table gives theme 4, so the star is purple like the fifth card.
        const Tone& t = kThemeTones[kThemeOfMainIcon[k - 1]];
        Outlined(r, s, c.y - 44, c.y + 44, t.light, t.base, 4, t.dark.Scaled(0.6f));
        Gloss(r, s, {c.x - 44, c.y - 44, 88, 88}, 0.35f);
    } else {
        Outlined(r, s, c.y - 44, c.y + 44, Rgba::Hex(0xF0F4F8), Rgba::Hex(0x8A929C), 4, Rgba::Hex(0x3A424C));
    }
}

// The silver foil over a scratch card's grid, with its hint: brushed
// streaks, a rim, a few glints and "SCRATCH HERE" pressed into it.
void ScratchCover(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Box b{2, 2, w - 4, h - 4};
    Shape foil = RoundRect(b, 18);
    r.Fill(foil, Linear({0, 0}, Rgba::Hex(0xE9EDF2), {w, h}, Rgba::Hex(0x9AA3AE)));
    // Brushed metal: thin diagonal streaks, lighter and darker in turn.
    for (int i = -12; i < 30; ++i) {
        // A streak leans right by 0.6 h, 240 on 400 pixels. Starting at -12 * 26 = -312 therefore
        // covers the upper left corner as well.
        const float x = static_cast<float>(i) * 26;
        Shape streak = Intersect(foil, Capsule({x, h + 10}, {x + h * 0.6f, -10}, i % 3 == 0 ? 5.0f : 2.5f));
        // i % 2 is -1 for odd negative i, which still counts as true, so the tones alternate
        // throughout.
        r.Fill(streak, Solid(i % 2 ? kWhite.WithAlpha(0.22f) : Rgba::Hex(0x5A626C, 0.12f)));
    }
    r.Fill(Intersect(foil, Ellipse({w * 0.3f, h * 0.2f}, {w * 0.5f, h * 0.25f})), Solid(kWhite.WithAlpha(0.18f)), 30);
    // Glints.
    const Vec2 glints[] = {{w * 0.12f, h * 0.18f}, {w * 0.86f, h * 0.26f}, {w * 0.2f, h * 0.82f}, {w * 0.78f, h * 0.8f}};
    for (Vec2 g : glints) r.Fill(Star(g, 14, 3, 4), Solid(kWhite.WithAlpha(0.85f)));
    // A rim and the hint, pressed in.
    r.Fill(Subtract(foil, RoundRect({b.x + 10, b.y + 10, b.w - 20, b.h - 20}, 12)), Solid(Rgba::Hex(0x6E7782, 0.55f)));
    const Vec2 c = Centre(r);
    Shape hint = Lettering("SCRATCH HERE", {c.x, c.y - h * 0.04f}, w * 0.11f);
    // The light copy, moved down and right, looks like the lit lower edge of a dent once the dark
    // letters cover it.
    r.Fill(hint, Solid(kWhite.WithAlpha(0.55f)), 1.0f, {1.5f, 2});
    r.Fill(hint, Solid(Rgba::Hex(0x5A626C, 0.85f)));
    Shape coin = Circle({c.x, c.y + h * 0.2f}, h * 0.09f);
    r.Fill(coin, Solid(kWhite.WithAlpha(0.5f)), 1.0f, {1.5f, 2});
    r.Fill(coin, Solid(Rgba::Hex(0x6E7782, 0.8f)));
    r.Fill(Lettering("$", {c.x, c.y + h * 0.2f}, h * 0.13f), Solid(Rgba::Hex(0xD6DBE1)));
}

// One cell of the grid under the foil.
void ScratchCell(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // 4 + 18 = 22 lies within the row's border of 28.
    Shape cell = RoundRect({4, 4, w - 8, h - 8}, 18);
    r.Fill(cell, Vertical(4, Rgba::Hex(0xFFFBEF), h - 4, Rgba::Hex(0xF4E3BE)));
    r.Fill(Subtract(cell, RoundRect({8, 8, w - 16, h - 16}, 15)), Solid(Rgba::Hex(0xC99A45, 0.8f)));
}

// The glow behind the prize cell: rays from the middle (edge and centre
// cells) or a four-pointed burst that reaches into the card's corner.
void PrizeGlow(Raster& r, bool corner) {
    const Vec2 c = Centre(r);
    const float radius = static_cast<float>(r.width()) / 2 - 2;
    r.Fill(Circle(c, radius), Radial(c, radius, Rgba::Hex(0xFFF3A0, 0.95f), Rgba::Hex(0xFFB020, 0)));
    if (corner) {
        // The long star is turned by 45 degrees and points into the corners; a smaller upright one
        // fills the sides.
        r.Fill(Star(c, radius, radius * 0.22f, 4, 45), Solid(Rgba::Hex(0xFFFFFF, 0.55f)), 4);
        r.Fill(Star(c, radius * 0.8f, radius * 0.16f, 4), Solid(Rgba::Hex(0xFFF6C0, 0.6f)), 3);
    } else {
        for (int i = 0; i < 12; ++i)
            r.Fill(Intersect(Circle(c, radius), Wedge(c, radius, static_cast<float>(i) * 30, 6)),
                   Solid(Rgba::Hex(0xFFFFFF, 0.35f)), 3);
    }
}

// The scratch card's body: a gold-rimmed ticket with punched edges.
void TicketBody(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    Box outer{8, 6, w - 16, h - 16};
    Shape o = RoundRect(outer, 40);
    Shadow(r, o, 8, {0, 8}, 0.45f);
    r.Fill(o, Vertical(outer.y, Rgba::Hex(0xFFE27A), outer.y + outer.h, Rgba::Hex(0xC7851A)));
    // The gold rim is 12 wide, and the holes below are centred 6 into it with radius 4, so 2
    // pixels of gold remain on each side.
    Box inner{outer.x + 12, outer.y + 12, outer.w - 24, outer.h - 24};
    r.Fill(RoundRect(inner, 30), Vertical(inner.y, Rgba::Hex(0xE8475A), inner.y + inner.h, Rgba::Hex(0x8E1633)));
    for (float y = 40; y < h - 40; y += 22)
        for (float x : {outer.x + 6, outer.x + outer.w - 6}) r.Fill(Circle({x, y}, 4), Solid(Rgba::Hex(0x8A5206, 0.7f)));
}

// The highlight around the list's first card: a glowing gold frame.
void CardHighlight(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // At 14 pixels wide and blurred by 10 this forms the glow; a sharp line of 6 is then laid over
    // its inner part.
    Shape frame = Subtract(RoundRect({6, 6, w - 12, h - 12}, 34), RoundRect({20, 20, w - 40, h - 40}, 26));
    r.Fill(frame, Solid(Rgba::Hex(0xFFE060, 0.9f)), 10);
    r.Fill(Subtract(RoundRect({14, 14, w - 28, h - 28}, 30), RoundRect({20, 20, w - 40, h - 40}, 26)), Solid(Rgba::Hex(0xFFF6C0)));
}

// The countdown card at the end of the list: a grey card with a clock.
void NextCardArt(Raster& r) {
    float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
    // Same box, radius and sprite size as ThemeCard, so the two kinds of card match in outline.
    Box b{8, 8, w - 16, h - 20};
    Shape card = RoundRect(b, 28);
    Shadow(r, card, 8, {0, 8}, 0.4f);
    r.Fill(Grow(card, 4), Solid(Rgba::Hex(0xC8CED6)));
    r.Fill(card, Vertical(b.y, Rgba::Hex(0x6A6F8A), b.y + b.h, Rgba::Hex(0x34384E)));
    const Vec2 c{w / 2, h * 0.36f};
    Outlined(r, Circle(c, 62), c.y - 62, c.y + 62, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xD8DCE4), 5, Rgba::Hex(0x22263A));
    r.Fill(Capsule(c, {c.x, c.y - 42}, 9), Solid(Rgba::Hex(0x22263A)));
    r.Fill(Capsule(c, {c.x + 30, c.y + 10}, 8), Solid(Rgba::Hex(0x22263A)));
    r.Fill(Circle(c, 8), Solid(Rgba::Hex(0xE2302A)));
    Gloss(r, card, b, 0.2f);
}

// Sprites drawn as a recipe row.
SpriteRecipe Row(std::string atlas, std::string name, int w, int h, std::function<void(Raster&)> paint, Border border = {}) {
    // border is last in the call so it can be left out, but stands before paint in the recipe.
    return {std::move(atlas), std::move(name), w, h, border, std::move(paint)};
}

}  // namespace

std::vector<SpriteRecipe> SpriteTable() {
    // The rows just store functions, which run after this one has returned. A painter must
    // therefore hold no reference to a local; the loops below copy what they need.
    std::vector<SpriteRecipe> t;
    // GlossyPill's round end stops at 10 + 0.42 * 116 = 58.7, so 62 pixels contain it.
    const Border pillBorder{62, 0, 62, 0};
    // Glossy buttons (Sliced: the round ends keep their shape when the button widens).
    const std::pair<const char*, const Tone*> buttons[] = {
        {"btn_green", &kGreen}, {"btn_blue", &kBlue}, {"btn_orange", &kOrange}, {"btn_grey", &kGrey}, {"btn_red", &kRed}};
    // tone is copied as a pointer to one of the constants above, which stay alive.
    for (auto [name, tone] : buttons)
        t.push_back(Row("hud", name, 320, 136, [tone = tone](Raster& r) { GlossyPill(r, {10, 8, 300, 116}, *tone); }, pillBorder));
    const std::pair<const char*, const Tone*> rounds[] = {{"btn_round_green", &kGreen}, {"btn_round_blue", &kBlue},
                                                          {"btn_round_orange", &kOrange}, {"btn_round_grey", &kGrey},
                                                          {"btn_round_red", &kRed}, {"btn_round_purple", &kPurple}};
    for (auto [name, tone] : rounds)
        t.push_back(Row("hud", name, 152, 152, [tone = tone](Raster& r) { GlossyDisc(r, {76, 72}, 66, *tone); }));

    // Icons.
    t.push_back(Row("hud", "icon_coin", 128, 128, [](Raster& r) {
        Vec2 c{64, 62};
        GoldCoin(r, c, 54, kGold, Star(c, 24, 10, 5));
    }));
    t.push_back(Row("hud", "icon_cash", 128, 128, [](Raster& r) {
        Banknote(r, {14, 30, 96, 56}, -14);
        Banknote(r, {18, 44, 96, 56}, 6);
    }));
    t.push_back(Row("hud", "icon_wall", 128, 128, WallIcon));
    t.push_back(Row("hud", "icon_shake", 128, 128, ShakeIcon));
    t.push_back(Row("hud", "icon_settings", 128, 128, [](Raster& r) {
        Vec2 c{64, 62};
        Shape g = Gear(c, 48, 8);
        Outlined(r, g, c.y - 48, c.y + 48, Rgba::Hex(0xF0F6FF), Rgba::Hex(0x9AAAC0), 4, Rgba::Hex(0x2A3A5A));
    }));
    t.push_back(Row("hud", "icon_lucky_draw", 128, 128, GiftIcon));
    t.push_back(Row("hud", "icon_redeem", 128, 128, MoneyBagIcon));
    t.push_back(Row("hud", "icon_shop", 128, 128, ShopIcon));
    t.push_back(Row("hud", "icon_video", 128, 128, [](Raster& r) { VideoIcon(r, kPurple); }));
    t.push_back(Row("hud", "icon_close", 104, 104, [](Raster& r) {
        GlossyDisc(r, {52, 50}, 44, kRed);
        WhiteGlyph(r, Union(Capsule({36, 32}, {68, 64}, 13), Capsule({68, 32}, {36, 64}, 13)));
    }));
    t.push_back(Row("hud", "icon_plus", 104, 104, [](Raster& r) {
        GlossyDisc(r, {52, 50}, 44, kGreen);
        WhiteGlyph(r, Union(Capsule({52, 28}, {52, 68}, 14), Capsule({32, 48}, {72, 48}, 14)));
    }));
    t.push_back(Row("hud", "icon_check", 104, 104, [](Raster& r) {
        Shape check = Union(Capsule({24, 54}, {44, 74}, 18), Capsule({44, 74}, {82, 30}, 18));
        Outlined(r, check, 30, 80, Rgba::Hex(0x9BF07A), Rgba::Hex(0x2EA322), 4, Rgba::Hex(0x145A0E));
    }));
    t.push_back(Row("hud", "icon_star", 112, 112, [](Raster& r) {
        Shape s = Grow(Star({56, 58}, 44, 20, 5), 3);
        Outlined(r, s, 14, 100, Rgba::Hex(0xFFF5A0), Rgba::Hex(0xF5A80A), 4, Rgba::Hex(0x8A4A04));
        Gloss(r, s, {12, 14, 88, 86}, 0.35f);
    }));
    t.push_back(Row("hud", "icon_star_empty", 112, 112, [](Raster& r) {
        // The same star as icon_star, so the two can replace each other without a jump.
        Shape s = Grow(Star({56, 58}, 44, 20, 5), 3);
        Outlined(r, s, 14, 100, Rgba::Hex(0xC8CED6), Rgba::Hex(0x8A929C), 4, Rgba::Hex(0x4A525C));
    }));
    t.push_back(Row("hud", "icon_sound_on", 128, 128, [](Raster& r) {
        GlossyDisc(r, {64, 62}, 56, kBlue);
        SpeakerGlyph(r, {60, 58}, true);
    }));
    t.push_back(Row("hud", "icon_sound_off", 128, 128, [](Raster& r) {
        GlossyDisc(r, {64, 62}, 56, kGrey);
        SpeakerGlyph(r, {58, 58}, false);
    }));
    t.push_back(Row("hud", "icon_music", 128, 128, [](Raster& r) {
        GlossyDisc(r, {64, 62}, 56, kBlue);
        Shape note = Union(Union(Ellipse({48, 78}, {14, 11}), Capsule({60, 78}, {60, 34}, 7)),
                           Union(Ellipse({80, 72}, {14, 11}), Union(Capsule({92, 72}, {92, 28}, 7), Capsule({60, 34}, {92, 28}, 10))));
        WhiteGlyph(r, note);
    }));
    t.push_back(Row("hud", "icon_bomb", 150, 150, BombSymbol));
    t.push_back(Row("hud", "icon_token", 128, 128, TokenCoin));
    t.push_back(Row("hud", "icon_mail", 104, 104, MailGlyph));
    t.push_back(Row("hud", "icon_privacy", 104, 104, ShieldGlyph));
    t.push_back(Row("hud", "icon_terms", 104, 104, PageGlyph));
    t.push_back(Row("hud", "icon_no_network", 200, 200, NoNetworkIcon));
    t.push_back(Row("hud", "icon_notice", 160, 160, InfoIcon));
    t.push_back(Row("hud", "tap_hand", 128, 128, HandPointer));

    // Badges.
    t.push_back(Row("hud", "badge_red", 64, 64, CountBadge));
    t.push_back(Row("hud", "badge_free", 150, 70, [](Raster& r) { Pill(r, kRed, "FREE"); }));
    t.push_back(Row("hud", "badge_video", 112, 80, [](Raster& r) {
        Pill(r, kPurple, "");
        Shape cam = Union(RoundRect({30, 22, 36, 28}, 6), Polygon({{62, 36}, {82, 24}, {82, 48}}));
        WhiteGlyph(r, cam);
    }));
    t.push_back(Row("hud", "badge_free_coin", 200, 80, [](Raster& r) {
        Pill(r, kOrange, "");
        GoldCoin(r, {40, 37}, 24, kGold, Star({40, 37}, 11, 5, 5));
        Label(r, "FREE", {122, 37}, 40, kWhite, Rgba::Hex(0xFFF0C0), 3, kOrange.dark);
    }));

    // Panels, bars, toggles.
    t.push_back(Row("hud", "panel_bg", 256, 256, PanelBackground, {72, 72, 72, 72}));
    // The folded ends reach x 96 and stay inside the 150 that does not stretch.
    t.push_back(Row("hud", "panel_header", 600, 130, PanelHeader, {150, 0, 150, 0}));
    t.push_back(Row("hud", "label_bg", 240, 80, [](Raster& r) {
        // 4 + 36 = 40, exactly the border of the row.
        Shape s = RoundRect({4, 4, 232, 72}, 36);
        r.Fill(s, Solid(Rgba::Hex(0x0A1430, 0.6f)));
        r.Fill(Subtract(s, RoundRect({7, 7, 226, 66}, 33)), Solid(kWhite.WithAlpha(0.35f)));
    }, {40, 0, 40, 0}));
    // The same pill, opaque: text on it reads whatever lies behind.
    t.push_back(Row("hud", "label_solid", 240, 80, [](Raster& r) {
        Shape s = RoundRect({4, 4, 232, 72}, 36);
        r.Fill(s, Vertical(4, Rgba::Hex(0x2A1A52), 76, Rgba::Hex(0x160C30)));
        r.Fill(Subtract(s, RoundRect({7, 7, 226, 66}, 33)), Solid(kWhite.WithAlpha(0.45f)));
    }, {40, 0, 40, 0}));
    // Rays of light behind a big moment (the start-up cover, a level-up), small enough for the HUD's atlas.
    t.push_back(Row("hud", "rays", 256, 256, Sunburst));
    // A white speech bubble pointing down at what it tells about.
    t.push_back(Row("hud", "tip_bubble", 300, 120, [](Raster& r) {
        // The tail's top, y 86, lies above the bubble's lower edge at 90, so the union has no seam
        // between them.
        Shape body = Union(RoundRect({8, 6, 284, 84}, 40), Polygon({{132, 86}, {168, 86}, {150, 112}}));
        Outlined(r, body, 6, 112, kWhite, Rgba::Hex(0xF2ECFF), 4, Rgba::Hex(0x5A1FA0));
    }));
    t.push_back(Row("hud", "panel_row", 200, 120, PanelRow, {40, 40, 40, 40}));
    t.push_back(Row("hud", "fruit_cell", 190, 190, FruitCell, {40, 40, 40, 40}));
    t.push_back(Row("hud", "bar_bg", 200, 44, [](Raster& r) { ProgressBar(r, false); }, {22, 0, 22, 0}));
    t.push_back(Row("hud", "bar_fill", 200, 44, [](Raster& r) { ProgressBar(r, true); }, {22, 0, 22, 0}));
    t.push_back(Row("hud", "toggle_on", 168, 84, [](Raster& r) { Toggle(r, true); }));
    t.push_back(Row("hud", "toggle_off", 168, 84, [](Raster& r) { Toggle(r, false); }));
    t.push_back(Row("hud", "fx_spark", 64, 64, Spark));
    t.push_back(Row("hud", "cloud", 248, 128, Cloud));
    for (int level = 1; level <= 3; ++level)
        t.push_back(Row("hud", "shop_chest_" + std::to_string(level), 200, 176, [level](Raster& r) { ShopChest(r, level); }));
    t.push_back(Row("hud", "badge_sale", 160, 160, SaleBurst));
    t.push_back(Row("hud", "fx_glow", 64, 64, [](Raster& r) {
        r.Fill(Circle({32, 32}, 30), Radial({32, 32}, 30, kWhite, kWhite.WithAlpha(0)));
    }));

    // The start-up cover's own small atlas, so that the window's first frame waits for no other.
    t.push_back(Row("cover", "cover_coin", 320, 320, [](Raster& r) {
        Vec2 c{160, 156};
        GoldCoin(r, c, 136, kGold, Star(c, 60, 25, 5));
    }));
    t.push_back(Row("cover", "cover_rays", 256, 256, Sunburst));
    t.push_back(Row("cover", "cover_glow", 64, 64, [](Raster& r) {
        r.Fill(Circle({32, 32}, 30), Radial({32, 32}, 30, kWhite, kWhite.WithAlpha(0)));
    }));

    // Slot machine.
    t.push_back(Row("slot", "slot_frame", 760, 480, SlotFrame));
    // The dark fades of the shade are 30% of 300 = 90 pixels, the same as the top and bottom
    // borders, so stretching leaves them their size.
    t.push_back(Row("slot", "slot_window_shade", 560, 300, SlotWindowShade, {24, 90, 24, 90}));
    t.push_back(Row("slot", "slot_middle_bar", 520, 48, MiddleBar, {24, 0, 24, 0}));
    t.push_back(Row("slot", "slot_cell", 176, 160, SlotCell, {24, 24, 24, 24}));
    // The position is the number in the sprite's name: 0 cherries, 1 seven, 2 diamond, up to 9
    // bomb. Reordering changes which picture a name stands for.
    const std::function<void(Raster&)> symbols[10] = {
        CherrySymbol,
        [](Raster& r) { Label(r, "7", {75, 78}, 150, Rgba::Hex(0xFF6A5A), Rgba::Hex(0xB0100A), 6, Rgba::Hex(0xFFD23A)); },
        DiamondSymbol,
        BonusSymbol,
        [](Raster& r) {
            Shape plate = RoundRect({8, 40, 134, 70}, 14);
            Outlined(r, plate, 40, 110, Rgba::Hex(0x4A4A5A), Rgba::Hex(0x101018), 4, Rgba::Hex(0xF2B21C));
            Label(r, "BAR", {75, 75}, 52, Rgba::Hex(0xFFF5A0), Rgba::Hex(0xF2A20A), 2, Rgba::Hex(0x6A3A04));
        },
        BellSymbol,
        [](Raster& r) { GoldCoin(r, {75, 72}, 58, kGold, Lettering("$", {75, 74}, 64)); },
        [](Raster& r) {
            Shape s = Grow(Star({75, 78}, 60, 27, 5), 4);
            Outlined(r, s, 18, 138, Rgba::Hex(0xFFF5A0), Rgba::Hex(0xF5A80A), 5, Rgba::Hex(0x8A4A04));
            Gloss(r, s, {15, 18, 120, 116}, 0.35f);
        },
        [](Raster& r) { WatermelonSlice(r, {75, 58}, 64); },
        BombSymbol,
    };
    for (int i = 0; i < 10; ++i) t.push_back(Row("slot", "slot_symbol_" + std::to_string(i), 150, 150, symbols[i]));

    // Fruits and coin faces.
    std::vector<FruitLook> fruits = Fruits();
    // The look is copied into the painter because fruits ends with this function.
    for (size_t i = 0; i < fruits.size(); ++i)
        t.push_back(Row("fruit", "fruit_" + std::to_string(i + 1), 128, 128, [f = fruits[i]](Raster& r) { FruitIcon(r, f); }));
    std::vector<CoinLook> coins = CoinLooks();
    for (size_t i = 0; i < coins.size(); ++i)
        t.push_back(Row("coin", "coin_face_" + std::to_string(i + 1), 256, 256, [c = coins[i]](Raster& r) { CoinFace(r, c); }));

    // The lucky-draw scene.
    t.push_back(Row("luckydraw", "ld_wheel", 900, 900, WheelDisc));
    t.push_back(Row("luckydraw", "ld_wheel_rim", 1000, 1000, WheelRim));
    t.push_back(Row("luckydraw", "ld_bg", 360, 640, LuckyBackground));
    t.push_back(Row("luckydraw", "ld_sunburst", 512, 512, Sunburst));
    t.push_back(Row("luckydraw", "ld_wheel_hub", 280, 280, WheelHub));
    t.push_back(Row("luckydraw", "ld_wheel_pointer", 170, 200, WheelPointer));
    t.push_back(Row("luckydraw", "ld_icon_home", 128, 128, HomeGlyph));
    t.push_back(Row("luckydraw", "ld_icon_slots", 128, 128, SlotsPageIcon));
    t.push_back(Row("luckydraw", "ld_icon_wheel", 128, 128, WheelPageIcon));
    t.push_back(Row("luckydraw", "ld_icon_scratch", 128, 128, ScratchPageIcon));
    t.push_back(Row("luckydraw", "ld_icon_help", 104, 104, HelpGlyph));
    t.push_back(Row("luckydraw", "ld_tab_marker", 240, 160, TabMarker, {44, 44, 44, 44}));
    t.push_back(Row("luckydraw", "ld_tab_split", 14, 130, TabSplit));
    // Borders are left, bottom, right, top, so 20 is the top.
    t.push_back(Row("luckydraw", "ld_bottom_bar", 128, 200, BottomBar, {8, 16, 8, 20}));
    t.push_back(Row("luckydraw", "ld_symbol_horseshoe", 150, 150, HorseshoeSymbol));
    t.push_back(Row("luckydraw", "ld_symbol_ring", 150, 150, RingSymbol));
    t.push_back(Row("luckydraw", "ld_lever", 90, 330, Lever));
    t.push_back(Row("luckydraw", "ld_reel_glow", 210, 200, [](Raster& r) { ReelGlow(r, Rgba::Hex(0xFFD24A)); }, {40, 40, 40, 40}));
    t.push_back(Row("luckydraw", "ld_reel_glow_pair", 210, 200, [](Raster& r) { ReelGlow(r, Rgba::Hex(0x5AE8FF)); }, {40, 40, 40, 40}));
    // Sprite digits: "0" to "9" as the digit atlas names them, the thousands mark and the decimal point.
    for (int d = 0; d <= 9; ++d)
        t.push_back(Row("luckydraw", std::to_string(d), 56, 78, [d](Raster& r) { DigitGlyph(r, std::to_string(d)); }));
    t.push_back(Row("luckydraw", "digit_mark", 30, 78, [](Raster& r) { DigitGlyph(r, ","); }));
    t.push_back(Row("luckydraw", "digit_point", 30, 78, [](Raster& r) { DigitGlyph(r, "."); }));
    // Scratch cards: the five themes' card art and the 25 symbols.
    for (int theme = 0; theme < 5; ++theme)
        t.push_back(Row("scratch", "Card" + std::to_string(theme + 1), 300, 420, [theme](Raster& r) { ThemeCard(r, theme); }));
    // 1-based like the cases of ScratchIconShape, with 25 reaching its default.
    for (int k = 1; k <= 25; ++k)
        t.push_back(Row("scratch", "cardIcon" + std::to_string(k), 128, 128, [k](Raster& r) { ScratchIcon(r, k); }));
    // The card being scratched: its foil, grid cells, prize glows and body; the list's highlight and countdown card.
    t.push_back(Row("scratch", "ggk_cover", 460, 400, ScratchCover));
    t.push_back(Row("scratch", "ggk_cell", 115, 100, ScratchCell, {28, 28, 28, 28}));
    t.push_back(Row("scratch", "ggk_glow", 200, 200, [](Raster& r) { PrizeGlow(r, false); }));
    t.push_back(Row("scratch", "ggk_glow_corner", 200, 200, [](Raster& r) { PrizeGlow(r, true); }));
    t.push_back(Row("scratch", "ggk_ticket", 256, 256, TicketBody, {72, 72, 72, 72}));
    t.push_back(Row("scratch", "ggk_highlight", 160, 210, CardHighlight, {48, 48, 48, 48}));
    t.push_back(Row("scratch", "ggk_next_card", 300, 420, NextCardArt));
    return t;
}

}  // namespace art
