// Draws every UI canvas over the 3D view, in EventSystem::DrawOrder():
// images from named sprites (Simple, Sliced with the sprite's border, Filled
// left to right, preserveAspect), plain rectangles for images without a
// sprite, and text in DejaVu Sans (regular or bold) from signed distance
// fields, wrapped at the rectangle's width (and shrunk to fit it when the
// text asks for best fit), aligned by TextAnchor, with an optional outline.
// A MaskedImage is drawn in proportion to its mask's alpha (the mask's GPU
// copy brought up to date first). A graphic under a pressed Button or Toggle
// is drawn darker; under a non-interactable one, greyed. A RectMask clips
// everything below it (scissor). Quads are batched by texture, mask and clip
// rectangle.
//
// Used by Renderer; not for game code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/SdfFont.h"
#include "engine/render/Shader.h"
#include "engine/render/WritableTextures.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace engine::render {

class AtlasTextures;

struct UiStats {
    int graphics = 0;
    int quads = 0;
    int drawCalls = 0;
    std::vector<std::string> overflowingTexts;  // "object name: text" of texts wider or taller than their rectangle
    TextureUploadStats textureUploads;          // what the masks' GPU copies were sent
};

class UiRenderer {
public:
    explicit UiRenderer(AtlasTextures& atlases) : atlases_(atlases) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    // Draws into the bound framebuffer of engine::Screen's size; with
    // `fromCover`, only the topmost opaque canvas and what is drawn after it.
    void Draw(bool fromCover = false);
    // An active opaque canvas stands (Canvas::opaque).
    static bool CoverShown();
    const UiStats& stats() const { return stats_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];  // premultiplied
        float mode, edge, saturation;
        float maskU, maskV;  // where the vertex lies on the mask, 0..1 (masked modes)
    };
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };
    struct Batch {
        GLuint texture;
        GLuint mask;  // 0: none
        Clip clip;
        size_t first, count;
    };
    // Local rectangle coordinates of one graphic to screen pixels.
    struct Frame {
        float m[6];  // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5
        Vector2 Map(float x, float y) const { return {m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]}; }
    };
    struct Style {
        Color color;   // premultiplied, with the widget state applied
        float saturation = 1;
        GLuint texture = 0;
        GLuint mask = 0;  // a MaskedImage's mask, stretched over maskRect (local units)
        Rect maskRect;
        Clip clip;
    };
    enum Mode { kTexture = 0, kField = 1, kPlain = 2, kMaskedTexture = 3, kMaskedPlain = 4 };

    void DrawImage(Image& image, const Frame& frame, Style style);
    void DrawText(Text& text, const Frame& frame, Style style);
    // A quad from local corners (x0, y0)-(x1, y1) with uv (u0, v0) at (x0, y1) and (u1, v1) at (x1, y0).
    void Quad(const Frame& f, const Style& s, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, Mode mode, float edge = 0.5f);
    void Flush();

    AtlasTextures& atlases_;
    WritableTextures masks_;
    Shader shader_;
    Shader maskedShader_;  // MaskedImage quads
    GLuint vao_ = 0, vbo_ = 0;
    SdfFont regular_, bold_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::unordered_map<std::string, bool> warned_;  // unknown sprites already reported
    UiStats stats_;
};

}  // namespace engine::render
