/*
 * Draws each frame through a chain of framebuffers. The scene and the UI go into drawFbo_, which
 * is resolved into resolveFbo_ when multisampled; ComposeWindow then sets the picture between side
 * bands if the window is larger. The overlay goes on top of the result, which is copied to the
 * window unless that is offscreen. shownFbo_ remembers the end of the chain, so ReadPixels and
 * CaptureToPng return what was last shown. Targets follow the screen and window sizes and are
 * rebuilt when any of them changes.
 */
#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/render/AtlasTextures.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Gl.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"

namespace engine::render {

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string& error) {
    auto window = Window::Open(options.window, error);
    if (!window) return nullptr;
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(window), options.msaaSamples));
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

Renderer::Renderer(std::unique_ptr<Window> window, int samples) : window_(std::move(window)), samples_(samples) {}

Renderer::~Renderer() {
    // GL objects go before the context, which the window owns.
    overlay_.reset();
    ui_.reset();
    scene_.reset();
    atlases_.reset();
    ReleaseTargets();
}

bool Renderer::Init(std::string& error) {
    // Querying the driver needs a current context, so the choice is made here, after the window is
    // open. A missing renderer name counts as a GPU.
    if (samples_ < 0) {
        const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::string renderer = name ? name : "";
        bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                        renderer.find("SwiftShader") != std::string::npos;
        samples_ = software ? 0 : 4;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Capped to what the driver offers: a request for 8 with a limit of 4 gives 4.
    samples_ = std::min(samples_, static_cast<int>(maxSamples));
    // Both renderers are built on the atlases, so these come first here and go after them in the
    // destructor.
    atlases_ = std::make_unique<AtlasTextures>();
    scene_ = std::make_unique<SceneRenderer>(*atlases_);
    ui_ = std::make_unique<UiRenderer>(*atlases_);
    if (!scene_->Init(error) || !ui_->Init(error)) return false;
    ResizeTargets(Screen::width(), Screen::height(), window_->drawableWidth(), window_->drawableHeight());
    // This checks drawFbo_, which ResizeTargets leaves bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "OpenGL: the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

DevOverlay* Renderer::EnableOverlay(std::string& error) {
    // After a failure overlay_ is still null, so the next call tries again. When the overlay
    // exists, `error` is left as it was.
    if (!overlay_) overlay_ = DevOverlay::Create(*window_, error);
    return overlay_.get();
}

void Renderer::ReleaseTargets() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (windowFbo_) glDeleteFramebuffers(1, &windowFbo_);
    GLuint buffers[4] = {drawColor_, drawDepth_, resolveColor_, windowColor_};
    // OpenGL ignores zero names here, so buffers that were never made need no test.
    glDeleteRenderbuffers(4, buffers);
    // Zeroing the names matters beyond tidiness: drawFbo_ at 0 forces ResizeTargets to rebuild,
    // windowFbo_ at 0 means no side bands, and shownFbo_ at 0 keeps ReadPixels off a deleted
    // framebuffer.
    drawFbo_ = resolveFbo_ = drawColor_ = drawDepth_ = resolveColor_ = windowFbo_ = windowColor_ = shownFbo_ = 0;
}

void Renderer::ResizeTargets(int width, int height, int windowWidth, int windowHeight) {
    // A size of zero would make the framebuffer incomplete, so each side is at least one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    if (width == targetWidth_ && height == targetHeight_ && windowWidth == windowWidth_ &&
        windowHeight == windowHeight_ && drawFbo_)
        return;
    ReleaseTargets();
    targetWidth_ = width;
    targetHeight_ = height;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    // The composed target exists only when picture and window differ in size; its presence is what
    // Draw and ReadPixels test.
    if (windowWidth != width || windowHeight != height) {
        glGenFramebuffers(1, &windowFbo_);
        glGenRenderbuffers(1, &windowColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, windowColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, windowWidth, windowHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, windowColor_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glGenFramebuffers(1, &drawFbo_);
    glGenRenderbuffers(1, &drawColor_);
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    // Colour and depth need the same sample count for the framebuffer to be complete. With 0
    // samples this is ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    // Multisampled pixels cannot be read back directly, so a plain copy of the same size receives
    // the resolved colours.
    if (samples_ > 0) {
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Draw() {
    window_->SyncScreen();
    const int w = Screen::width(), h = Screen::height();
    ResizeTargets(w, h, window_->drawableWidth(), window_->drawableHeight());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, w, h);
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color::black();
    glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear respects the depth mask, so with depth writes left off by earlier drawing the old
    // depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    stats_ = {};
    // The window's first frame shows a start-up cover alone, as soon as it can.
    const bool coverOnly = !drawnFirst_ && UiRenderer::CoverShown();
    // Set as soon as it has been read, so a cover can stand alone in the first frame only.
    drawnFirst_ = true;
    // Must be set before anything below asks for an atlas, because Get reads it while loading.
    atlases_->deferMipmaps = coverOnly;
    // Catches up on textures loaded under the cover. Later frames cost little, as entries that
    // already have mipmaps are skipped.
    if (!coverOnly) atlases_->MakeMipmaps();
    if (camera && !coverOnly) {
        scene_->Draw(*camera);
        const SceneStats& s = scene_->stats();
        // Draw calls add up over scene and UI, while the other figures come from one source each.
        // The reset above leaves the scene's at zero when it is not drawn.
        stats_.drawCalls += s.drawCalls;
        stats_.meshInstances = s.instances;
        stats_.triangles = s.triangles;
        stats_.particles = s.particles;
    }
    ui_->Draw(coverOnly);
    stats_.drawCalls += ui_->stats().drawCalls;
    stats_.uiGraphics = ui_->stats().graphics;
    stats_.uiQuads = ui_->stats().quads;
    stats_.overflowingTexts = ui_->stats().overflowingTexts;
    stats_.texturesMade = ui_->stats().textureUploads.textures;
    stats_.textureUpdates = ui_->stats().textureUploads.updates;
    stats_.textureRowsSent = ui_->stats().textureUploads.rows;

    GLuint shown = drawFbo_;
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Resolving samples requires source and destination rectangles of equal size, hence the
        // same w and h twice.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        shown = resolveFbo_;
    }
    if (windowFbo_) {
        ComposeWindow(shown);
        shown = windowFbo_;
    }
    shownFbo_ = shown;
    // Drawn after resolving and composing, so the overlay can cover the side bands, appears in
    // captures, and is not multisampled.
    if (overlay_) {
        glBindFramebuffer(GL_FRAMEBUFFER, shown);
        overlay_->Draw();
    }
    if (!window_->offscreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, shown);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Sizes match one to one: without windowFbo_ the picture is exactly as large as the
        // window.
        glBlitFramebuffer(0, 0, windowWidth_, windowHeight_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        window_->Swap();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::ComposeWindow(unsigned game) {
    const WindowOptions& look = window_->options();
    const Rect view = window_->viewport();
    // With the picture 1080 wide at x = 420 and a window 1080 high, x1 is 1500 and the trim is 10,
    // so the stripes start at 410 and 1500, just outside the picture.
    const int x0 = static_cast<int>(view.x), x1 = x0 + targetWidth_;
    glBindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    glViewport(0, 0, windowWidth_, windowHeight_);
    // A scissor left on by earlier drawing would confine the band colour to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(look.bandColor.r, look.bandColor.g, look.bandColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A trim stripe along each side of the picture, as wide as a hundredth of the height.
    const int trim = std::max(1, windowHeight_ / 100);
    // Clearing under a scissor fills a plain rectangle without a shader or vertices.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(look.bandTrimColor.r, look.bandTrimColor.g, look.bandTrimColor.b, 1);
    for (int x : {x0 - trim, x1}) {
        glScissor(x, 0, trim, windowHeight_);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The scissor also limits blits, so left on it would cut the picture down to the last stripe.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, game);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFbo_);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, x0, 0, x1, targetHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Renderer::Finish() const { glFinish(); }

Pixels Renderer::ReadPixels() const {
    Pixels out;
    out.width = windowFbo_ ? windowWidth_ : targetWidth_;
    out.height = windowFbo_ ? windowHeight_ : targetHeight_;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // shownFbo_ is 0 until a frame is drawn into the current targets; the picture's own
    // single-sample buffer is read then.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shownFbo_ ? shownFbo_ : (samples_ > 0 ? resolveFbo_ : drawFbo_));
    // Rows are packed without padding, matching the width * 4 stride used below and in
    // CaptureToPng.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL reads bottom row first; images store the top row first.
    const size_t row = static_cast<size_t>(out.width) * 4;
    // Swapping half the rows is enough: with height 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < out.height / 2; ++y)
        std::swap_ranges(out.rgba.begin() + static_cast<ptrdiff_t>(y * row),
                         out.rgba.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                         out.rgba.begin() + static_cast<ptrdiff_t>((out.height - 1 - y) * row));
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the frame is opaque
    return out;
}

bool Renderer::CaptureToPng(const std::filesystem::path& file) const {
    Pixels p = ReadPixels();
    if (!stbi_write_png(file.string().c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        Debug::LogError("CaptureToPng: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine::render
