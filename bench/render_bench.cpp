// Cost of one drawn frame on this machine's OpenGL (llvmpipe without a GPU):
// a tilted board with N coins of the nine kinds, a light, and a HUD with
// buttons, texts and the slot machine, rendered offscreen at 540 x 960.
//   build-release/bench/render_bench                  # figures
//   build-release/bench/render_bench --png=frame.png  # also writes one frame
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AtlasIndex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Filled by main from --png= before the benchmarks run and read by BM_BoardFrame after its timed
// loop. While it is empty no picture is written.
std::string gPngPath;

// Indexed by i % 9 in BuildBoard. Some entries repeat (the first and last, for one), so those
// kinds differ by their coin_face texture and not by colour.
const Color kCoinColors[9] = {Color::Hex(0xF2B21C), Color::Hex(0xC0C8D0), Color::Hex(0x3AC07A),
                              Color::Hex(0x3A8AE0), Color::Hex(0xE04A4A), Color::Hex(0x9A5AE0),
                              Color::Hex(0xD07A4A), Color::Hex(0xE04A4A), Color::Hex(0xF2B21C)};

// The size is baked into the mesh and not set as a scale, and the mesh is registered under
// "bench_" plus the name, so boxes of different sizes need different names.
void Box(const char* name, Vector3 position, Vector3 size, Color color, float metallic = 0.1f) {
    std::string mesh = std::string("bench_") + name;
    Meshes::Register(mesh, MeshData::Box(size));
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = mesh;
    mr->material.color = color;
    mr->material.metallic = metallic;
    mr->material.smoothness = 0.4f;
}

// The element is pinned to one point of its parent, given as fractions with (0.5, 1) the middle of
// the top edge, and then moved from there by position. A negative y at a top anchor therefore
// moves it down into the screen.
GameObject* Ui(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorsAt(anchor, size);
    rt->SetAnchoredPosition(position);
    return go;
}

Image* Sprite(GameObject* go, const char* sprite, Image::Type type = Image::Type::Simple) {
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->type = type;
    return img;
}

Text* Label(GameObject* go, const std::string& text, int size, Color color, bool bold = true) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->outlineColor = Color::Hex(0x3A1A06, 0.9f);
    return t;
}

// The board with `coins` pieces, seen from above the front ledge, and the HUD.
void BuildBoard(int coins) {
    // Pitched 48 degrees down from a height of 9, the view axis meets y = 0 about 9 / tan(48°) =
    // 8.1 ahead, at z = 0.6, close to the middle of the coins' z range of -3 to 3.6.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 9.0f, -7.5f});
    cam->transform().SetEulerAngles({48, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 52;
    camera->backgroundColor = Color::Hex(0x2A1E4A);
    GameObject* sun = GameObject::Create("Light");
    sun->transform().SetEulerAngles({55, -25, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xFFF2E0);
    light->intensity = 1.2f;
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({0, 3, 1});
    auto* point = lamp->AddComponent<Light>();
    point->type = Light::Type::Point;
    point->color = Color::Hex(0xFFB060);
    point->intensity = 0.8f;
    // The farthest corner of the board's top, (3.5, 0, 7), is about 7.6 from the lamp, so the
    // whole surface lies within the range.
    point->range = 8;

    // The centre at -0.2 and the height of 0.4 put the top at y = 0, the level that the coin
    // heights and the pusher's centre are counted from.
    Box("board", {0, -0.2f, 1.5f}, {7, 0.4f, 11}, Color::Hex(0x3B4A8A), 0.3f);
    Box("wall_left", {-3.7f, 0.4f, 1.5f}, {0.4f, 1.2f, 11}, Color::Hex(0xD8C080), 0.8f);
    Box("wall_right", {3.7f, 0.4f, 1.5f}, {0.4f, 1.2f, 11}, Color::Hex(0xD8C080), 0.8f);
    Box("pusher", {0, 0.4f, 5.0f}, {7, 0.8f, 2.5f}, Color::Hex(0xE0E4EA), 0.9f);

    Meshes::Register("coin", MeshData::Cylinder(0.42f, 0.1f, 32));
    // The fixed seed gives the same layout in each run with the same standard library, so figures
    // for one coin count can be compared. Each coin takes five draws in a set order (x, z, tilt,
    // spin, tilt); one more draw would shift the coins after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.1f, 3.1f), z(-3.0f, 3.6f), tilt(-8, 8), spin(0, 360);
    for (int i = 0; i < coins; ++i) {
        GameObject* coin = GameObject::Create("coin");
        float px = x(rng), pz = z(rng);
        // With 300 coins, i = 0 to 99 give layer 0, 100 to 199 layer 1 and 200 to 299 layer 2.
        int layer = i * 3 / std::max(coins, 1);  // heaps: later coins lie higher
        // 0.05 is half a coin's thickness and 0.1 a whole one; the i % 5 term staggers coins
        // within a layer by up to 0.08. Coin 207 gets 0.05 + 0.2 + 0.04 = 0.29.
        coin->transform().SetPosition({px, 0.05f + 0.1f * static_cast<float>(layer) + 0.02f * static_cast<float>(i % 5), pz});
        coin->transform().SetEulerAngles({tilt(rng), spin(rng), tilt(rng)});
        auto* mr = coin->AddComponent<MeshRenderer>();
        const int kind = i % 9;
        mr->mesh = "coin";
        mr->material.color = kCoinColors[kind];
        mr->material.rimColor = Color{kCoinColors[kind].r * 0.8f, kCoinColors[kind].g * 0.8f, kCoinColors[kind].b * 0.8f};
        mr->material.metallic = 0.9f;
        mr->material.smoothness = 0.75f;
        // Texture names count from 1, so kind 0 uses coin_face_1.
        mr->material.texture = "coin_face_" + std::to_string(kind + 1);
    }

    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<Canvas>();
    Transform* root = &hud->transform();
    GameObject* top = Ui("CoinBar", root, {0.5f, 1}, {520, 96}, {-220, -110});
    Sprite(top, "label_bg", Image::Type::Sliced);
    Sprite(Ui("CoinIcon", &top->transform(), {0, 0.5f}, {100, 100}, {40, 0}), "icon_coin");
    Label(Ui("CoinText", &top->transform(), {0.5f, 0.5f}, {380, 90}, {40, 0}), "1250 Nickels", 48, Color::white());
    GameObject* settings = Ui("Settings", root, {1, 1}, {130, 130}, {-90, -110});
    Sprite(settings, "btn_round_blue");
    settings->AddComponent<Button>();
    Sprite(Ui("Gear", &settings->transform(), {0.5f, 0.5f}, {84, 84}, {0, 4}), "icon_settings");

    GameObject* slot = Ui("SlotMachine", root, {0.5f, 1}, {760, 480}, {0, -440});
    Sprite(slot, "slot_frame");
    for (int i = 0; i < 3; ++i) {
        // Centres at -190, 0 and 190 with cells 176 wide leave gaps of 14.
        GameObject* cell = Ui("Cell", &slot->transform(), {0.5f, 0.5f}, {176, 200}, {static_cast<float>(i - 1) * 190, 4});
        Sprite(cell, "slot_cell", Image::Type::Sliced);
        Sprite(Ui("Symbol", &cell->transform(), {0.5f, 0.5f}, {150, 150}, {0, 0}), i == 1 ? "slot_symbol_1" : "slot_symbol_4");
    }
    Sprite(Ui("MiddleBar", &slot->transform(), {0.5f, 0.5f}, {560, 48}, {0, 4}), "slot_middle_bar", Image::Type::Sliced);
    Label(Ui("Chances", &slot->transform(), {0.5f, 0}, {300, 60}, {0, 40}), "×3", 44, Color::Hex(0xFFE45A));

    const char* boosters[2][2] = {{"btn_round_orange", "icon_wall"}, {"btn_round_green", "icon_shake"}};
    for (int i = 0; i < 2; ++i) {
        GameObject* b = Ui(i ? "Shake" : "Wall", root, {i ? 1.0f : 0.0f, 0}, {170, 170}, {i ? -110.0f : 110.0f, 300});
        Sprite(b, boosters[i][0]);
        auto* button = b->AddComponent<Button>();
        // Only the wall button is interactable, so the frame holds a button in each state.
        button->interactable = i == 0;
        Sprite(Ui("Icon", &b->transform(), {0.5f, 0.5f}, {110, 110}, {0, 6}), boosters[i][1]);
        Label(Ui("Cooldown", &b->transform(), {0.5f, 0}, {220, 50}, {0, -20}), i ? "End in:12s" : "", 34, Color::white());
        Sprite(Ui("Badge", &b->transform(), {1, 1}, {56, 56}, {-16, -16}), "badge_red");
    }
    GameObject* shop = Ui("Shop", root, {0.5f, 0}, {420, 150}, {0, 140});
    Sprite(shop, "btn_green", Image::Type::Sliced);
    shop->AddComponent<Button>();
    Label(Ui("Label", &shop->transform(), {0.5f, 0.5f}, {400, 120}, {0, 6}), "SHOP", 64, Color::white());
}

// Sets up the runtime and renderer once per benchmark run.
struct Setup {
    Runtime runtime;
    // Not owned: the runtime takes the renderer in AddSystem, and this pointer is good only while
    // the runtime lives.
    render::Renderer* renderer = nullptr;
    explicit Setup(int coins) {
        // The last argument, 0, keeps a driver already set in the environment. This has to come
        // before the renderer is created, as SDL reads the variable when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Assets::SetRoot(TT_CONTENT_DIR);
        AtlasIndex::LoadAll();
        std::string error;
        auto r = render::Renderer::Create({.window = {.offscreen = true}}, error);
        if (!r) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            // Ends the whole program, so the remaining benchmarks do not run either.
            std::exit(1);
        }
        renderer = runtime.AddSystem(std::move(r));
        BuildBoard(coins);
        // Two untimed frames keep work done only on the first draws out of the figures.
        runtime.RunFrames(2);
    }
};

void BM_BoardFrame(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count;
    // each call builds a new board, outside the timed loop.
    Setup s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.runtime.Tick(1.0f / 60);
        s.renderer->Finish();  // the frame is drawn, not only queued
    }
    // The counters describe the last frame alone, not an average. The scene gives its coins
    // nothing that moves them, so one frame can stand for the rest.
    const auto& f = s.renderer->lastFrame();
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["triangles"] = static_cast<double>(f.triangles);
    state.counters["ui_quads"] = f.uiQuads;
    // Done after the loop, so the capture is not timed. A filter that leaves out the 300-coin case
    // also leaves out the picture.
    if (!gPngPath.empty() && state.range(0) == 300) s.renderer->CaptureToPng(gPngPath);
}
// Zero coins gives the cost of the board and HUD alone, to subtract from the others. Real time is
// used because llvmpipe draws on worker threads, which the main thread's CPU time would miss.
BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Takes out the first --png= before the library parses the arguments.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--png=", 6) == 0) {
            gPngPath = argv[i] + 6;
            // Closes the gap: {prog, --png=a.png, --benchmark_filter=x} becomes {prog,
            // --benchmark_filter=x} with argc 2. The path was copied into the string first, so
            // overwriting the slot does not affect it.
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
