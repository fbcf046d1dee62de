// Draws the game every frame: a RuntimeSystem whose Draw() renders the 3D
// view of Camera::main() (meshes, lights, particles) and then every UI canvas,
// into a framebuffer of its own that it shows in the window, or keeps for
// CaptureToPng when the window is offscreen.
//
//   std::string error;
//   auto renderer = engine::render::Renderer::Create({.window = {.offscreen = true}}, error);
//   if (!renderer) { ... error ... }
//   engine::render::Renderer* r = runtime.AddSystem(std::move(renderer));
//   runtime.RunFrames(120);
//   r->CaptureToPng("shot.png");          // the last frame drawn
//
// The developer overlay (DevOverlay) is made on request and drawn over
// everything else while it is open:
//
//   if (engine::render::DevOverlay* overlay = r->EnableOverlay(error)) overlay->SetPanels(...);
//
// The first frame draws only a start-up cover when one stands (Canvas::opaque),
// so the window opens on it without waiting for everything below it.
//
// A window wider than its options' widestAspect shows the game's picture in
// its middle between side bands (WindowOptions): the picture, the bands and
// the overlay over both are what CaptureToPng writes.
//
// The renderer owns the window; create it before the scene so engine::Screen
// has the window's size when canvases lay out. Atlas images come from the
// asset root (Atlas/*.png); sprite names from engine::Sprites.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/Window.h"

namespace engine::render {

class AtlasTextures;
class DevOverlay;
class SceneRenderer;
class UiRenderer;

struct RendererOptions {
    WindowOptions window;
    // Multisampling: 0 for none; -1 picks 4 on a GPU and none on a software
    // rasteriser (llvmpipe), where it would halve the frame rate.
    int msaaSamples = -1;
};

// What the last Draw() did.
struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int64_t triangles = 0;
    int particles = 0;
    int uiGraphics = 0;
    int uiQuads = 0;
    // Writable textures (masks): GPU copies made whole, row updates sent and
    // the rows they held, whole copies included.
    int texturesMade = 0;
    int textureUpdates = 0;
    int64_t textureRowsSent = 0;
    // Texts drawn past their rectangle ("object name: text"), e.g. a long
    // word or a block too tall for its box.
    std::vector<std::string> overflowingTexts;
};

// Pixels read back from the framebuffer: RGBA, rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer : public RuntimeSystem {
public:
    // Opens the window and sets up drawing; null with `error` set on failure
    // (no display and no offscreen driver, no OpenGL 3.3, missing font).
    static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string& error);
    ~Renderer() override;

    void Draw() override;

    Window& window() { return *window_; }
    // The developer overlay, made on the first call (closed); null with
    // `error` set when it cannot be set up.
    DevOverlay* EnableOverlay(std::string& error);
    DevOverlay* overlay() { return overlay_.get(); }
    // Waits until the last frame is fully drawn (benchmarks; swaps and reads wait anyway).
    void Finish() const;
    const FrameStats& lastFrame() const { return stats_; }
    // The last frame drawn (black before the first).
    Pixels ReadPixels() const;
    // Writes the last frame drawn as a PNG; false (and an error logged) when
    // the file cannot be written.
    bool CaptureToPng(const std::filesystem::path& file) const;

private:
    explicit Renderer(std::unique_ptr<Window> window, int samples);
    bool Init(std::string& error);
    void ResizeTargets(int width, int height, int windowWidth, int windowHeight);
    void ReleaseTargets();
    // Paints the side bands and copies the game's picture between them.
    void ComposeWindow(unsigned game);

    std::unique_ptr<Window> window_;
    std::unique_ptr<AtlasTextures> atlases_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<DevOverlay> overlay_;
    int samples_;
    int targetWidth_ = 0, targetHeight_ = 0;
    // Multisampled colour and depth drawn into, resolved into a plain colour buffer.
    unsigned drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    // The whole window (picture and side bands) when they differ; else 0.
    unsigned windowFbo_ = 0, windowColor_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    unsigned shownFbo_ = 0;  // what the last frame showed: the picture, or the composed window
    bool drawnFirst_ = false;  // the first frame (a cover alone, Canvas::opaque) is drawn
    FrameStats stats_;
};

}  // namespace engine::render
