/*
 * Draws the UI's images and texts as textured triangles in back-to-front order. Draw first walks
 * the graphics, settling each one's transform, tint, clip and mask, and DrawImage and DrawText cut
 * them into quads. Quad appends vertices and opens a new batch when the texture, mask or clip
 * changes. After that walk come the font uploads, one vertex buffer and a draw call per batch.
 * Init must have succeeded, and a GL context must be current.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/AtlasTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskedImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace engine::render {

namespace {

// Positions arrive in screen pixels from the bottom left and are mapped to -1..1: x 480 on a
// screen 1920 wide becomes -0.5. The attribute locations must match those set up in Init.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aParams;
layout(location = 4) in vec2 aMaskUv;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vMaskUv;
out vec4 vColor;
flat out vec3 vParams;
void main() {
    vUv = aUv;
    vMaskUv = aMaskUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// params: mode (0 texture, 1 distance field, 2 plain), field edge, saturation.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec3 vParams;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c;
    if (vParams.x < 0.5) {
        c = texture(uTex, vUv) * vColor;
    } else if (vParams.x < 1.5) {
        float d = texture(uTex, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.004);
        c = vColor * smoothstep(vParams.y - w, vParams.y + w, d);
    } else {
        c = vColor;
    }
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(luma), c.rgb, vParams.z);
    fragColor = c;
}
)";

// A masked image's quads, a program of their own so that every other quad
// keeps the plain shader: mode 3 a texture, 4 a plain colour, in proportion
// to the mask's alpha. Colours are premultiplied, so the alpha scales all
// four channels.
const char* kMaskedFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vMaskUv;
in vec4 vColor;
flat in vec3 vParams;
uniform sampler2D uTex;
uniform sampler2D uMask;
out vec4 fragColor;
void main() {
    vec4 c = (vParams.x < 3.5 ? texture(uTex, vUv) : vec4(1.0)) * vColor * texture(uMask, vMaskUv).a;
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(luma), c.rgb, vParams.z);
    fragColor = c;
}
)";

constexpr float kOutlineEm = 0.09f;   // outline width, em
constexpr float kPressedShade = 0.8f;  // colour factor under a pressed widget
// Saturation 0.15 keeps 15 percent of the colour and takes the rest from its grey value.
constexpr float kDisabledShade = 0.85f, kDisabledSaturation = 0.15f;

// Turns UTF-8 into code points for glyph lookup. A malformed or cut-off sequence yields U+FFFD,
// and decoding resumes one byte further on.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits tell how many bytes follow: 0xC3 >> 5 is 6, so one more. A stray
        // continuation byte matches no case and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the payload bits of the first byte, five of them when one byte follows. 0xC3 0xA9
        // gives 3, then 3 << 6 | 0x29 = 0xE9, an é.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence just one byte is skipped, so the byte that broke it gets decoded in
        // its own right.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Goes with the blend function in Draw, which adds the source colour as it is and expects alpha to
// be in it already.
Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

}  // namespace

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Stops at the first failure with `error` set; the vertex layout is made last.
bool UiRenderer::Init(std::string& error) {
    if (!shader_.Build(kVertex, kFragment, error) || !maskedShader_.Build(kVertex, kMaskedFragment, error)) return false;
    // A font shipped with the assets wins over the one in the system's font directory.
    auto fontFile = [](const char* name) {
        auto shipped = Assets::Find(std::string("Fonts/") + name, {".ttf"});
        return shipped ? *shipped : std::filesystem::path(TT_FONT_DIR) / (std::string(name) + ".ttf");
    };
    if (!regular_.Load(fontFile("DejaVuSans"), error) || !bold_.Load(fontFile("DejaVuSans-Bold"), error)) {
        error += " (Debian package fonts-dejavu-core)";
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so the shader sees 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glEnableVertexAttribArray(3);
    // Reads three floats starting at mode, so edge and saturation must follow it directly in
    // Vertex.
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, maskU)));
    glBindVertexArray(0);
    return true;
}

// Tells whether an opaque canvas is enabled on an active object. It does not check that the canvas
// has graphics to draw.
bool UiRenderer::CoverShown() {
    for (GameObject* go : Runtime::Current().AllObjects())
        if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->opaque && canvas->enabled() && go->activeInHierarchy())
            return true;
    return false;
}

// With fromCover set, drawing starts at the last opaque canvas and leaves out what lies beneath
// it. The stats are reset here and describe this call until the next one.
void UiRenderer::Draw(bool fromCover) {
    stats_ = {};
    vertices_.clear();
    batches_.clear();
    masks_.ReleaseUnused();
    masks_.ResetStats();
    const int screenW = Screen::width(), screenH = Screen::height();
    std::vector<Graphic*> order = EventSystem::DrawOrder();
    if (fromCover) {
        // From the first graphic of the last opaque canvas drawn.
        auto canvasOf = [](Graphic* g) { return g->gameObject().GetComponentInParent<Canvas>(); };
        // Searching from the back finds the topmost opaque canvas; the search from the front then
        // finds its first graphic. In the order A1 A2 B1 B2 C1 with B opaque, drawing starts at
        // B1. With no opaque canvas in the order, nothing is dropped.
        auto last = std::find_if(order.rbegin(), order.rend(), [&](Graphic* g) {
            Canvas* c = canvasOf(g);
            return c && c->opaque;
        });
        if (last != order.rend()) {
            Canvas* cover = canvasOf(*last);
            auto first = std::find_if(order.begin(), order.end(), [&](Graphic* g) { return canvasOf(g) == cover; });
            order.erase(order.begin(), first);
        }
    }
    for (Graphic* g : order) {
        GameObject& go = g->gameObject();
        Canvas* canvas = go.GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const Matrix4x4 m = go.transform().localToWorldMatrix();
        // The matrix's first two rows without the z column: a flat transform plus a shift. The
        // canvas scale multiplies the shift as well, so that positions as a whole go from canvas
        // units to screen pixels.
        Frame frame{{scale * m.at(0, 0), scale * m.at(0, 1), scale * m.at(0, 3), scale * m.at(1, 0), scale * m.at(1, 1),
                     scale * m.at(1, 3)}};

        Style style;
        Color c = g->color;
        // The Selectable is looked up through the parents, so a button's label is shaded along
        // with it. Disabled takes precedence over pressed.
        if (Selectable* sel = go.GetComponentInParent<Selectable>()) {
            if (!sel->IsInteractable()) {
                c = {c.r * kDisabledShade, c.g * kDisabledShade, c.b * kDisabledShade, c.a};
                style.saturation = kDisabledSaturation;
            } else if (sel->isPressed()) {
                c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
            }
        }
        // Shading changes colour and not alpha, so it has to be done before the multiplication.
        style.color = Premultiplied(c);
        // Clip to every RectMask above, in screen pixels.
        for (Transform* t = go.transform().parent(); t; t = t->parent()) {
            // The walk starts at the parent, so a RectMask on the graphic's own object does not
            // clip it.
            if (!t->gameObject().GetComponent<RectMask>()) continue;
            auto* rt = t->gameObject().GetComponent<RectTransform>();
            if (!rt) continue;
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            // Takes the upright box around the four corners; a rotated mask therefore clips to its
            // bounding box.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const Vector3& p : corners) {
                x0 = std::min(x0, p.x * scale);
                y0 = std::min(y0, p.y * scale);
                x1 = std::max(x1, p.x * scale);
                y1 = std::max(y1, p.y * scale);
            }
            // Rounds outwards so that partly covered pixels stay: 10.3 to 20.2 becomes x 10 and
            // width 21 - 10 = 11.
            Clip mask{true, static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
            mask.w = std::max(0, static_cast<int>(std::ceil(x1)) - mask.x);
            mask.h = std::max(0, static_cast<int>(std::ceil(y1)) - mask.y);
            if (style.clip.on) {  // intersect with the inner mask found first
                // Spans 100..300 and 200..500 leave x 200 and width 100. Masks that do not meet
                // give a size clamped to 0, which the test after the loop turns into a skip.
                int ix0 = std::max(style.clip.x, mask.x), iy0 = std::max(style.clip.y, mask.y);
                int ix1 = std::min(style.clip.x + style.clip.w, mask.x + mask.w);
                int iy1 = std::min(style.clip.y + style.clip.h, mask.y + mask.h);
                mask = {true, ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
            }
            style.clip = mask;
        }
        if (style.clip.on && (style.clip.w == 0 || style.clip.h == 0)) continue;
        if (auto* masked = dynamic_cast<MaskedImage*>(g); masked && masked->mask) {
            style.mask = masks_.Get(masked->mask);
            // Kept in the graphic's local units, the same ones Quad gets its corners in, so that
            // Quad can work out mask coordinates from them.
            style.maskRect = masked->rectTransform().rect();
            if (!style.mask) continue;  // a mask of no pixels hides everything
        }
        ++stats_.graphics;
        // A graphic that is neither an Image nor a Text is counted but draws nothing.
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(*image, frame, style);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(*text, frame, style);
    }
    stats_.textureUploads = masks_.stats();
    // DrawText may have baked new glyphs during the walk, so the textures must be refreshed before
    // the draw calls below.
    regular_.Upload();
    bold_.Upload();
    if (vertices_.empty()) return;

    // glUniform writes to the program in use, so each one is made current first. The plain shader
    // comes last and stays in use, which is what `masked = false` below records.
    maskedShader_.Use();
    glUniform2f(maskedShader_.Uniform("uScreen"), static_cast<float>(screenW), static_cast<float>(screenH));
    glUniform1i(maskedShader_.Uniform("uTex"), 0);
    glUniform1i(maskedShader_.Uniform("uMask"), 1);
    shader_.Use();
    glUniform2f(shader_.Uniform("uScreen"), static_cast<float>(screenW), static_cast<float>(screenH));
    glUniform1i(shader_.Uniform("uTex"), 0);
    bool masked = false;  // the program in use
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the whole buffer; the batches index into it by first vertex and count.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        // Switches programs just where masked and unmasked batches meet.
        if ((b.mask != 0) != masked) {
            masked = b.mask != 0;
            (masked ? maskedShader_ : shader_).Use();
        }
        if (b.mask) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, b.mask);
        }
        // Unit 0 is selected again after a mask bind, or the batch's texture would land on the
        // mask's unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.clip.on) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.clip.x, b.clip.y, b.clip.w, b.clip.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    // Left enabled, the last batch's clip would cut whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Adds one rectangle, given in the graphic's local units with y up, as two triangles. v0 belongs
// to the top edge and v1 to the bottom one.
void UiRenderer::Quad(const Frame& f, const Style& s, float x0, float y0, float x1, float y1, float u0, float v0,
                      float u1, float v1, Mode mode, float edge) {
    // Empty quads are expected here: a fill amount of 0, or a sliced sprite without borders,
    // produces them.
    if (x1 <= x0 || y1 <= y0) return;
    if (s.mask) mode = mode == kPlain ? kMaskedPlain : kMaskedTexture;
    // Plain quads sample no texture: they join whatever batch is open that has their mask (or none).
    const bool open = !batches_.empty();
    // An atlas image, a plain quad and another image from the same atlas thus share one batch,
    // given equal clip and mask. With no batch open, a plain quad brings its own style's texture.
    GLuint texture = (mode == kPlain || mode == kMaskedPlain) && open ? batches_.back().texture : s.texture;
    // Compared with the last batch alone; joining an earlier one would change what is drawn over
    // what.
    if (!open || batches_.back().texture != texture || batches_.back().mask != s.mask || !(batches_.back().clip == s.clip))
        batches_.push_back({texture, s.mask, s.clip, vertices_.size(), 0});
    // Clamped before scaling so that the byte cannot wrap: 0.5 becomes 128 and 1.2 becomes 255.
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    const uint8_t rgba[4] = {to8(s.color.r), to8(s.color.g), to8(s.color.b), to8(s.color.a)};
    const float mf = static_cast<float>(mode);
    const Rect& m = s.maskRect;
    auto vertex = [&](float x, float y, float u, float v) {
        Vector2 p = f.Map(x, y);
        // Mask row 0 runs along the rectangle's bottom edge, as texture row 0 is v = 0.
        const float mu = m.width > 0 ? (x - m.x) / m.width : 0, mv = m.height > 0 ? (y - m.y) / m.height : 0;
        vertices_.push_back({p.x, p.y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}, mf, edge, s.saturation, mu, mv});
    };
    // Bottom left, top left, top right, then bottom left, top right, bottom right. That is
    // clockwise with y up, and Draw turns face culling off.
    vertex(x0, y0, u0, v1);
    vertex(x0, y1, u0, v0);
    vertex(x1, y1, u1, v0);
    vertex(x0, y0, u0, v1);
    vertex(x1, y1, u1, v0);
    vertex(x1, y0, u1, v1);
    batches_.back().count += 6;
    ++stats_.quads;
}

// Takes the style by value because the atlas texture is filled in here, leaving the caller's copy
// alone.
void UiRenderer::DrawImage(Image& image, const Frame& frame, Style style) {
    Rect r = image.rectTransform().rect();
    if (image.sprite.empty()) {
        // Without a sprite the rectangle is filled with the plain colour, whatever the image's
        // type; the texture coordinates go unused.
        Quad(frame, style, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 0, 0, kPlain);
        return;
    }
    auto sprite = Sprites::Find(image.sprite);
    const AtlasTextures::Entry* atlas = sprite ? atlases_.Get(sprite->atlas) : nullptr;
    if (!atlas) {
        // The lookup adds the name as false on first sight, so the warning comes once per sprite
        // name rather than once a frame.
        if (!warned_[image.sprite])
            Debug::LogWarning("Renderer: no sprite named " + image.sprite + " (on " + image.gameObject().name + ")");
        warned_[image.sprite] = true;
        return;
    }
    style.texture = atlas->texture;
    const float aw = static_cast<float>(atlas->width), ah = static_cast<float>(atlas->height);
    const Rect& px = sprite->pixels;
    // Sprite pixels divided by the atlas size; v0 is the sprite's top edge.
    float u0 = px.x / aw, v0 = px.y / ah, u1 = px.xMax() / aw, v1 = px.yMax() / ah;

    // Shrinks the rectangle around its centre to the sprite's proportions. A 200 × 100 sprite in a
    // 300 × 100 rectangle becomes 200 wide with 50 free on either side. Sliced images stretch by
    // design and are left out.
    if (image.preserveAspect && image.type != Image::Type::Sliced && px.height > 0 && r.height > 0) {
        float spriteAspect = px.width / px.height;
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r = {r.center().x - w / 2, r.y, w, r.height};
        } else {
            float h = r.width / spriteAspect;
            r = {r.x, r.center().y - h / 2, r.width, h};
        }
    }
    switch (image.type) {
        case Image::Type::Simple:
            Quad(frame, style, r.xMin(), r.yMin(), r.xMax(), r.yMax(), u0, v0, u1, v1, kTexture);
            break;
        case Image::Type::Filled: {
            // Fills from the left. The texture is cut in the same proportion, so 0.25 on a width
            // of 200 shows the sprite's first quarter 50 wide instead of squeezing all of it.
            float k = Mathf::Clamp01(image.fillAmount);
            Quad(frame, style, r.xMin(), r.yMin(), r.xMin() + r.width * k, r.yMax(), u0, v0, u0 + (u1 - u0) * k, v1,
                 kTexture);
            break;
        }
        case Image::Type::Sliced: {
            const SpriteBorder& b = sprite->border;
            // Borders shrink together when the rectangle is smaller than they are.
            float kx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
            float ky = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1.0f;
            // Borders of 20 on a width of 100 put the edges at 0, 20, 80 and 100. On a width of 30
            // kx is 0.75, so both borders shrink to 15 and no middle is left.
            const float xs[4] = {r.xMin(), r.xMin() + b.left * kx, r.xMax() - b.right * kx, r.xMax()};
            const float ys[4] = {r.yMin(), r.yMin() + b.bottom * ky, r.yMax() - b.top * ky, r.yMax()};
            // The texture edges ignore kx and ky, so a shrunken border still shows its whole strip
            // of the sprite.
            const float us[4] = {u0, (px.x + b.left) / aw, (px.xMax() - b.right) / aw, u1};
            // Texture v grows downwards: the bottom edge of the sprite is v1.
            const float vs[4] = {v1, (px.yMax() - b.bottom) / ah, (px.y + b.top) / ah, v0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    Quad(frame, style, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], kTexture);
            break;
        }
    }
}

// Wraps the text, shrinks it if asked to, then places one quad per visible glyph. Text that still
// does not fit is drawn all the same.
void UiRenderer::DrawText(Text& text, const Frame& frame, Style style) {
    if (text.text.empty() || text.fontSize <= 0) return;
    SdfFont& font = text.bold ? bold_ : regular_;
    style.texture = font.texture();
    const Rect r = text.rectTransform().rect();
    const std::u32string chars = DecodeUtf8(text.text);

    // Greedy word wrap at the rectangle's width; '\n' always breaks.
    struct Line {
        size_t begin, end;
        float width;
    };
    // The lambdas below capture this by reference, so a new size takes effect at the next wrap().
    float size = static_cast<float>(text.fontSize);
    // Includes the kerning towards the next character. Measuring and drawing both use it, so line
    // widths agree with where the glyphs land.
    auto advance = [&](size_t i) {
        float a = font.Get(chars[i]).advance * size;
        if (i + 1 < chars.size()) a += font.Kerning(chars[i], chars[i + 1]) * size;
        return a;
    };
    // With characters 10 wide and a rectangle of 35, "aa bb" overflows at the first b (30 + 10).
    // The first line then ends before the space with width 20, and the second starts at that b.
    auto wrap = [&] {
        std::vector<Line> lines;
        size_t lineStart = 0, lastSpace = std::u32string::npos;
        float width = 0, widthAtSpace = 0;
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] == U'\n') {
                lines.push_back({lineStart, i, width});
                lineStart = i + 1;
                width = 0;
                lastSpace = std::u32string::npos;
                continue;
            }
            if (chars[i] == U' ') {
                lastSpace = i;
                // Taken before the space is added, since a line broken here ends in front of it.
                widthAtSpace = width;
            }
            float a = advance(i);
            // Half a pixel of slack absorbs rounding. A space does not trigger a break, and a word
            // with no space before it on its line runs over the edge instead of being split.
            if (width + a > r.width + 0.5f && lastSpace != std::u32string::npos && chars[i] != U' ') {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                width = 0;
                // Measures the part of the word already passed; the current character is added
                // after the block.
                for (size_t k = lineStart; k < i; ++k) width += advance(k);
                lastSpace = std::u32string::npos;
            }
            width += a;
        }
        // Added even when empty, so there is at least one line, and a closing newline counts as a
        // line of its own.
        lines.push_back({lineStart, chars.size(), width});
        // Trailing spaces do not count for alignment.
        for (Line& line : lines)
            while (line.end > line.begin && chars[line.end - 1] == U' ') {
                line.width -= advance(line.end - 1);
                --line.end;
            }
        return lines;
    };
    auto fits = [&](const std::vector<Line>& lines) {
        for (const Line& line : lines)
            if (line.width > r.width + 0.5f) return false;
        return font.lineHeight() * size * static_cast<float>(lines.size()) <= r.height + 0.5f;
    };
    std::vector<Line> lines = wrap();
    // Taking the smaller of the two keeps a minimum above the font size from enlarging the text.
    const float smallest = static_cast<float>(std::min(text.minFontSize, text.fontSize));
    while (text.bestFit && !fits(lines) && size > smallest) {
        // Rounding down to whole sizes takes 20 to 18, 16 and 14; max() makes the last try exactly
        // the smallest size.
        size = std::max(smallest, std::floor(size * 0.92f));
        lines = wrap();
    }
    if (!fits(lines)) stats_.overflowingTexts.push_back(text.gameObject().name + ": " + text.text);

    const float lineHeight = font.lineHeight() * size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int a = static_cast<int>(text.alignment);
    // The alignment value counts row by row: 5 gives column 2 and row 1, right and middle.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // The block's top edge, y up. In a rectangle from 0 to 100, a middle-aligned block 40 high
    // starts at 50 + 20 = 70.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockHeight / 2 : r.yMin() + blockHeight;
    // Centre the em box (ascent above, descent below) in each line's height.
    const float baselineOffset = (lineHeight + (font.ascent() + font.descent()) * size) / 2;

    const bool outline = text.outlineColor.a > 0;
    // The field drops by 0.5 over kSpread em, so 0.09 em outwards lies at 0.5 - 0.27 = 0.23.
    const float outlineEdge = 0.5f - kOutlineEm / (2 * SdfFont::kSpread);
    Style outlineStyle = style;
    // The outline fades with the text's alpha. Pressed and disabled shades do not reach its
    // colour, though the copied style carries the reduced saturation.
    outlineStyle.color = Premultiplied({text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                                        text.outlineColor.a * text.color.a});
    // The outline pass covers the whole text before any fill is drawn, so that a letter's outline
    // cannot paint over its neighbour.
    for (int pass = outline ? 0 : 1; pass < 2; ++pass) {
        const Style& s = pass == 0 ? outlineStyle : style;
        const float edge = pass == 0 ? outlineEdge : 0.5f;
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - line.width / 2 : r.xMax() - line.width;
            // With ascent 0.8, descent -0.2, no line gap and size 20, the baseline sits (20 + 12)
            // / 2 = 16 below the line's top, leaving 4 for descenders.
            const float baseline = top - lineHeight * static_cast<float>(li) - baselineOffset;
            for (size_t i = line.begin; i < line.end; ++i) {
                const SdfFont::Glyph& g = font.Get(chars[i]);
                if (g.visible)
                    Quad(frame, s, x + g.x0 * size, baseline + g.y0 * size, x + g.x1 * size, baseline + g.y1 * size, g.u0,
                         g.v0, g.u1, g.v1, kField, edge);
                // Spaces and glyphs without a shape still move the pen.
                x += advance(i);
            }
        }
    }
}

}  // namespace engine::render
