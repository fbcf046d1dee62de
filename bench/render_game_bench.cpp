// One frame of the game as the window plays it, offscreen at 540 x 960 on
// this machine's OpenGL (Mesa's llvmpipe when there is no GPU):
//  - GameFrame/N: the "Main" board with its HUD and N pieces under the
//    running pusher, the physics step, every component's update and the
//    drawing. The median frame is the figure to hold under 16.7 ms for 60
//    frames a second.
//  - LuckyDrawScratchFrame: the lucky-draw scene with a scratch card open and
//    a finger dragging over its cover, a stroke every frame: input, update,
//    the mask's patches and the drawing with the mask's rows sent. It is to
//    cost no more than GameFrame/300 of the same run.
//  - ScratchDragFrame: one drag frame alone, 11 patches of radius 90 on a
//    600 x 400 cover and the GPU copy brought up to date; cpu_ms is the
//    patches (one edit of the mask), upload_ms sending the touched rows
//    (glTexSubImage2D, to the end of the GPU's work). Together within 1 ms.
//   build-release/bench/render_game_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoard.h"
#include "common/Log.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/WritableTextures.h"
#include "engine/ui/AtlasIndex.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ScratchMask.h"
#include "luckydraw/UITouchListener.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/NullAdMediationSdk.h"
#include "platform/NullJavaBridge.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "scenes/LuckyDrawScene.h"

namespace {

#ifdef NDEBUG
constexpr int kSettleFrames = 60;
#else
constexpr int kSettleFrames = 2;  // the Debug smoke run only checks that it runs
#endif

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_GameFrame(benchmark::State& state) {
    std::string error;
    engine::render::Renderer* renderer = nullptr;
    benchboard::Board board(static_cast<int>(state.range(0)), [&](engine::Runtime& runtime) {
        auto created = engine::render::Renderer::Create({.window = {.offscreen = true}}, error);
        if (!created) return;
        engine::AtlasIndex::LoadAll();
        renderer = runtime.AddSystem(std::move(created));
    });
    if (!renderer) {
        state.SkipWithError(("cannot draw offscreen: " + error).c_str());
        return;
    }
    board.Run(kSettleFrames);  // the heap settles under the bar; shaders are compiled
    if (state.range(1)) {
        // Whole frames: each drawn to its end before the next begins.
        std::vector<double> ms;
        for (auto _ : state) {
            const auto start = Clock::now();
            board.Frame();
            renderer->Finish();
            ms.push_back(Ms(Clock::now() - start));
        }
        state.counters["median_ms"] = Median(ms);
        benchboard::Report(state, board);
    } else {
        benchboard::TimeFrames(state, board);
    }
    state.counters["triangles"] = static_cast<double>(renderer->lastFrame().triangles);
}
BENCHMARK(BM_GameFrame)->Name("GameFrame")->ArgNames({"pieces", "finished"})->Args({100, 0})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// The lucky-draw scene on its own (no services behind the bridge: nothing
// is granted), its first scratch card open.
class LuckyDrawScratch {
public:
    explicit LuckyDrawScratch(std::string& error) {
        Log::LOG_ENABLED = false;
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        platform::Install({.settings = &store_, .trustedClock = &clock_, .deviceClock = &clock_,
                           .resources = &resources_, .javaBridge = &bridge_, .adSdk = &ads_});
        engine::Assets::SetRoot(resources_.contentDir());
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 7});
        auto created = engine::render::Renderer::Create({.window = {.offscreen = true}}, error);
        if (!created) return;
        engine::AtlasIndex::LoadAll();
        renderer_ = runtime_->AddSystem(std::move(created));
        runtime_->RegisterScene("LuckyDrawScene", [] { BuildLuckyDrawScene(); });
        runtime_->LoadSceneNow("LuckyDrawScene");
        Frame();
        if (GGKPanel::sInstance) GGKPanel::sInstance->OnClickCard(0);
        Frame();
    }
    ~LuckyDrawScratch() {
        runtime_.reset();
        platform::Uninstall();
        engine::Debug::SetSink({});
    }

    engine::render::Renderer* renderer() const { return renderer_; }
    ScratchMask* mask() const {
        GGKPanel* panel = GGKPanel::sInstance;
        return panel && panel->scratchCard ? panel->scratchCard->scratchMask.get() : nullptr;
    }
    // One frame of the finger going on along a zig-zag over the cover; a
    // fresh cover before it would pay out, so every frame scratches.
    void ScratchFrame() {
        ScratchMask& m = *mask();
        if (m.ClearedShare() > 0.6f) m.Reset();
        auto* rect = m.GetComponent<engine::RectTransform>();
        const engine::Rect r = rect->rect();
        const float u = static_cast<float>(step_ % 24) / 23, row = static_cast<float>((step_ / 24) % 4);
        const float x = r.x + r.width * (0.1f + 0.8f * ((step_ / 24) % 2 ? 1 - u : u)), y = r.y + r.height * (0.15f + 0.23f * row);
        const engine::Vector3 p = m.transform().TransformPoint({x, y, 0});
        const engine::Vector2 screen = rect->canvas()->CanvasToScreen({p.x, p.y});
        if (step_++ == 0)
            engine::Input::PointerPressed(screen);
        else
            engine::Input::PointerMoved(screen);
        Frame();
    }

private:
    void Frame() {
        clock_.AdvanceSeconds(benchboard::kFrame);
        runtime_->Tick(benchboard::kFrame);
        engine::Input::BeginFrame();
    }

    platform::MemorySettingsStore store_;
    platform::FakeClock clock_;
    platform::Resources resources_;
    platform::NullJavaBridge bridge_;
    platform::NullAdMediationSdk ads_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::render::Renderer* renderer_ = nullptr;
    int step_ = 0;
};

void BM_LuckyDrawScratchFrame(benchmark::State& state) {
    std::string error;
    LuckyDrawScratch scene(error);
    if (!scene.renderer() || !scene.mask()) {
        state.SkipWithError(("no scratch card to scratch: " + error).c_str());
        return;
    }
    for (int i = 0; i < kSettleFrames; ++i) scene.ScratchFrame();
    std::vector<double> ms;
    int64_t rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.ScratchFrame();
        scene.renderer()->Finish();
        ms.push_back(Ms(Clock::now() - start));
        rows += scene.renderer()->lastFrame().textureRowsSent;
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["mask_rows_per_frame"] = static_cast<double>(rows) / static_cast<double>(std::max<size_t>(1, ms.size()));
}
BENCHMARK(BM_LuckyDrawScratchFrame)->Name("LuckyDrawScratchFrame")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScratchDragFrame(benchmark::State& state) {
    engine::Runtime runtime;
    std::string error;
    auto renderer = engine::render::Renderer::Create({.window = {.offscreen = true}}, error);  // the GL context
    if (!renderer) {
        state.SkipWithError(("cannot draw offscreen: " + error).c_str());
        return;
    }
    engine::render::WritableTextures gpu;
    ScratchMask* mask = engine::GameObject::Create("mask")->AddComponent<ScratchMask>();
    mask->MakeMask({600, 400}, GGKPanel::scratchR);
    gpu.Get(mask->maskTexture);  // the GPU copy, made whole
    std::vector<double> cpu, upload;
    int64_t rowsSent = 0, clearedPixels = 0;
    int stroke = 0;
    for (auto _ : state) {
        // 150 pixels of a drag in one frame: 10 segments, 11 patches, on a fresh cover.
        const float x = 75 + 150 * static_cast<float>(stroke++ % 3);
        const std::vector<engine::Vector2> points =
            UITouchListener::Beizier({x - 150, 200}, {x, 200}, {x + 150, 200}, 10);
        const auto start = Clock::now();
        mask->ScratchList(points);
        const auto edited = Clock::now();
        const int64_t rowsBefore = gpu.stats().rows;
        gpu.Get(mask->maskTexture);
        renderer->Finish();
        const auto sent = Clock::now();
        rowsSent += gpu.stats().rows - rowsBefore;
        cpu.push_back(Ms(edited - start));
        upload.push_back(Ms(sent - edited));
        clearedPixels += mask->scratchedPixels;
        state.PauseTiming();
        mask->Reset();
        gpu.Get(mask->maskTexture);
        gpu.ReleaseUnused();
        renderer->Finish();
        state.ResumeTiming();
    }
    state.counters["pixels_per_stroke"] = static_cast<double>(clearedPixels) / static_cast<double>(std::max<size_t>(1, cpu.size()));
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["upload_ms"] = Median(upload);
    state.counters["rows_per_upload"] = static_cast<double>(rowsSent) / static_cast<double>(std::max<size_t>(1, upload.size()));
}
BENCHMARK(BM_ScratchDragFrame)->Name("ScratchDragFrame")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
