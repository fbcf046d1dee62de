/*
 * Builds small scenes and HUDs in code, draws them on an offscreen window and judges the result by
 * its pixels, its frame counters or a saved PNG. The fixture owns the runtime and holds a plain
 * pointer to the renderer added to it, while the widgets hang below a shared canvas. A test sets
 * up its objects, runs frames so that layout and drawing happen, and then reads back. Changes to
 * widgets, input, window size or mask need another frame before they can be seen. Probes turn a
 * widget's box into screen pixels first, then look up the colour there.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <span>
#include <tuple>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AtlasIndex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskedImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

class RenderTest : public ::testing::Test {
protected:
    Runtime runtime;
    render::Renderer* renderer = nullptr;
    GameObject* canvas = nullptr;

    // The order matters: the video driver is chosen before the renderer opens its window, and the
    // content root is set before the atlases are loaded from it. The canvas comes last, and Widget
    // needs it as the default parent.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Assets::SetRoot(TT_CONTENT_DIR);
        ASSERT_GT(AtlasIndex::LoadAll(), 0);
        std::string error;
        auto r = render::Renderer::Create({.window = {.width = 270, .height = 480, .offscreen = true}}, error);
        ASSERT_TRUE(r) << error;
        // The runtime takes over the renderer here, so the fixture keeps a pointer for its queries
        // and never deletes it.
        renderer = runtime.AddSystem(std::move(r));
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // Size and position are in canvas units, not screen pixels; ScreenRect applies the scale. A
    // null parent puts the widget straight on the canvas, otherwise the anchor is a fraction of
    // the given parent's box.
    GameObject* Widget(const char* name, Vector2 anchor, Vector2 size, Vector2 position, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, &(parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorsAt(anchor, size);
        rt->SetAnchoredPosition(position);
        return go;
    }
    Image* Plain(GameObject* go, Color color) {
        auto* img = go->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // Colour at a screen pixel with the origin at the lower-left.
    static Rgb At(const render::Pixels& p, int x, int y) {
        // The rows are stored from the top, so y is flipped. In a 270 by 480 picture the point
        // (10, 0) lies in row 479 and starts at byte (479 * 270 + 10) * 4 = 517360. There is no
        // range check, so x and y must lie inside the picture.
        const size_t i = (static_cast<size_t>(p.height - 1 - y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
        return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
    }
    // The screen-pixel box of a widget.
    static Rect ScreenRect(GameObject* go) {
        // Corner 0 is the lower left and corner 2 the upper right, so these two give the whole
        // box. Multiplying by the canvas scale turns units into pixels, which means the widget
        // must sit below a Canvas.
        Vector3 c[4];
        go->GetComponent<RectTransform>()->GetWorldCorners(c);
        float s = go->GetComponentInParent<Canvas>()->scaleFactor();
        return {c[0].x * s, c[0].y * s, (c[2].x - c[0].x) * s, (c[2].y - c[0].y) * s};
    }
};

// Places a camera, a light, a floor and the given number of coins, six to a row. The coins share a
// mesh and differ in material only by three face textures, which is what lets the renderer group
// them into few draws.
void BuildBoard(int coins) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 6, -6});
    cam->transform().SetEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x102040);
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    Meshes::Register("test_floor", MeshData::Box({8, 0.2f, 8}));
    Meshes::Register("test_coin", MeshData::Cylinder(0.4f, 0.1f, 24));
    GameObject* floor = GameObject::Create("Floor");
    // The floor box is 0.2 high and centred at -0.1, so its top is at height 0. The coins are 0.1
    // thick and centred at 0.05, so they rest on it.
    floor->transform().SetPosition({0, -0.1f, 0});
    auto* fr = floor->AddComponent<MeshRenderer>();
    fr->mesh = "test_floor";
    fr->material.color = Color::Hex(0x4050A0);
    for (int i = 0; i < coins; ++i) {
        GameObject* coin = GameObject::Create("Coin");
        // The division is done on integers to get the row. Coin 8 has column 2 and row 1, so it
        // stands at x -0.5 and z -1.5; 36 coins fill both axes from -2.5 to 2.5.
        coin->transform().SetPosition({static_cast<float>(i % 6) - 2.5f, 0.05f, static_cast<float>(i / 6) - 2.5f});
        auto* mr = coin->AddComponent<MeshRenderer>();
        mr->mesh = "test_coin";
        mr->material.color = Color::Hex(0xF2B21C);
        mr->material.metallic = 0.9f;
        // The faces cycle through 1, 2, 3: coin 8 gets face 8 % 3 + 1 = 3.
        mr->material.texture = "coin_face_" + std::to_string(i % 3 + 1);
    }
}

TEST_F(RenderTest, OffscreenSceneWithHudWritesAPng) {
    BuildBoard(36);
    GameObject* panel = Widget("Panel", {0.5f, 1}, {900, 300}, {0, -200});
    Plain(panel, Color::Hex(0x202020));
    GameObject* label = Widget("Label", {0.5f, 0.5f}, {800, 160}, {0, 0}, panel);
    auto* text = label->AddComponent<Text>();
    text->text = "1250 Nickels";
    text->fontSize = 110;
    text->bold = true;
    text->outlineColor = Color::black();
    GameObject* button = Widget("Shop", {0.5f, 0}, {420, 150}, {0, 200});
    button->AddComponent<Image>()->sprite = "btn_green";
    button->GetComponent<Image>()->type = Image::Type::Sliced;
    button->AddComponent<Button>();
    Widget("Coin", {0, 0.5f}, {128, 128}, {120, 0})->AddComponent<Image>()->sprite = "icon_coin";
    runtime.RunFrames(3);

    // Coins of one kind and material share one instanced draw.
    const render::FrameStats& stats = renderer->lastFrame();
    // 36 coins and the floor. Instances are counted one by one even where they share a draw call.
    EXPECT_EQ(stats.meshInstances, 37);
    EXPECT_LE(stats.drawCalls, 4 + 6);  // floor + three coin faces, and a few UI batches

    testsupport::TempDir dir;
    ASSERT_TRUE(renderer->CaptureToPng(dir / "frame.png"));
    int w = 0, h = 0, n = 0;
    // Asking for four channels fixes the step at 4 bytes a pixel, whatever the file itself holds.
    stbi_uc* png = stbi_load((dir / "frame.png").string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, Screen::width());
    EXPECT_EQ(h, Screen::height());
    std::set<uint32_t> colours;
    // Alpha is dropped and the rest packed as 0xRRGGBB, the same form as the background colour
    // looked up in this set at the end of the test.
    for (int i = 0; i < w * h; ++i) colours.insert(static_cast<uint32_t>(png[i * 4] << 16 | png[i * 4 + 1] << 8 | png[i * 4 + 2]));
    stbi_image_free(png);
    EXPECT_GT(colours.size(), 500u) << "a lit scene with sprites has many colours";

    // The text's box holds white glyph pixels and black outline pixels on the grey panel.
    render::Pixels pixels = renderer->ReadPixels();
    Rect box = ScreenRect(label);
    int white = 0, black = 0;
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
            Rgb c = At(pixels, x, y);
            // The panel's grey is 0x20, or 32 in each channel, so it falls between the two limits
            // and counts as neither glyph nor outline.
            if (c.r > 220 && c.g > 220 && c.b > 220) ++white;
            if (c.r < 12 && c.g < 12 && c.b < 12) ++black;
        }
    // The limits are shares of the box, so they hold at any canvas scale: more than 5% white and
    // more than 2% black.
    const int area = static_cast<int>(box.width * box.height);
    EXPECT_GT(white, area / 20);
    EXPECT_GT(black, area / 50);
    // The camera's background shows above the board.
    EXPECT_GT(colours.count(0x102040), 0u);
}

// Pressed widgets draw darker, non-interactable ones grey; a RectMask clips its children.
TEST_F(RenderTest, WidgetStatesAndMasksShowInPixels) {
    const Color red = Color::Hex(0xE03030);
    GameObject* normal = Widget("Normal", {0.25f, 0.75f}, {300, 300}, {0, 0});
    Plain(normal, red);
    normal->AddComponent<Button>();
    GameObject* pressed = Widget("Pressed", {0.75f, 0.75f}, {300, 300}, {0, 0});
    Plain(pressed, red);
    pressed->AddComponent<Button>();
    GameObject* disabled = Widget("Disabled", {0.25f, 0.4f}, {300, 300}, {0, 0});
    Plain(disabled, red);
    disabled->AddComponent<Button>()->interactable = false;
    GameObject* mask = Widget("Mask", {0.75f, 0.4f}, {200, 200}, {0, 0});
    mask->AddComponent<RectMask>();
    Plain(Widget("Overflow", {0.5f, 0.5f}, {500, 500}, {0, 0}, mask), Color::white());
    // The first frame lays the widgets out before the pointer aims at one of them; the second,
    // after the press, draws the pressed look that is read back.
    runtime.RunFrames(1);
    Rect p = ScreenRect(pressed);
    EventSystem::PointerDown(p.center());
    runtime.RunFrames(1);

    render::Pixels px = renderer->ReadPixels();
    // Works on the picture already read back, so it must not be used to see a change made after
    // ReadPixels.
    auto centre = [&](GameObject* go) {
        Vector2 c = ScreenRect(go).center();
        return At(px, static_cast<int>(c.x), static_cast<int>(c.y));
    };
    Rgb n = centre(normal), d = centre(pressed), g = centre(disabled);
    // 0xE03030 is 224, 48, 48, so an idle button must leave its image's colour as it is, give or
    // take 2.
    EXPECT_NEAR(n.r, 224, 2);
    EXPECT_NEAR(n.g, 48, 2);
    EXPECT_LT(d.r, n.r - 20) << "pressed is darker";
    // Plain red has a gap of 176 between red and green; less than 40 means the colour has nearly
    // gone.
    EXPECT_LT(std::abs(g.r - g.g), 40) << "disabled is greyed";
    Rect m = ScreenRect(mask);
    Rgb inside = At(px, static_cast<int>(m.center().x), static_cast<int>(m.center().y));
    // The child is 500 units wide in a 200-unit mask and so reaches 150 units past each side. A
    // point just beyond the right edge would be white if the clipping failed.
    Rgb outside = At(px, static_cast<int>(m.xMax()) + 10, static_cast<int>(m.center().y));
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(outside.r, 0) << "the overflowing child is clipped by the mask";
    // Ends the press begun above, at the same point.
    EventSystem::PointerUp(p.center());
}

TEST_F(RenderTest, AResizedWindowDrawsAtItsNewSizeWithTheHudLaidOutAgain) {
    GameObject* corner = Widget("Corner", {1, 1}, {200, 200}, {-100, -100});  // the top-right corner
    Plain(corner, Color::Hex(0xFF0000));
    runtime.RunFrames(1);
    // The size goes from 270 by 480 to 400 by 450, wider but lower, so both the picture and the
    // canvas layout have to change. The next frame is where the new size is taken up.
    SDL_SetWindowSize(SDL_GetWindowFromID(renderer->window().id()), 400, 450);
    runtime.RunFrames(1);
    const render::Pixels px = renderer->ReadPixels();
    // A wrong size stops the test here, because the probe below computes its offset from these
    // dimensions.
    ASSERT_EQ(px.width, 400);
    ASSERT_EQ(px.height, 450);
    EXPECT_EQ(Screen::width(), 400);
    const Rect r = ScreenRect(corner);
    EXPECT_NEAR(r.x + r.width, 400, 1) << "the widget follows the new right edge";
    const Rgb c = At(px, static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 40);
}

// A masked image hides what lies below where its mask's alpha is 255 and
// shows it where it is 0; the mask's GPU copy is sent whole once, then only
// the rows applied since.
TEST_F(RenderTest, AMaskedImageShowsWhatIsBelowWhereItsMaskIsClearAndSendsOnlyTheRowsApplied) {
    GameObject* below = Widget("Below", {0.5f, 0.5f}, {600, 600}, {0, 0});
    Plain(below, Color::Hex(0xE03030));
    GameObject* over = Widget("Cover", {0.5f, 0.5f}, {600, 600}, {0, 0});
    auto* cover = over->AddComponent<MaskedImage>();
    cover->color = Color::Hex(0x3050E0);
    // Alpha 255 throughout, so at first the cover hides everything below it. The test and the
    // image share ownership, and both must let go before the mask can die.
    auto mask = std::make_shared<WritableTexture>(100, 100, WritableTexture::Pixel{0, 0, 0, 255});
    cover->mask = mask;
    runtime.RunFrames(1);
    // The plain images need no new texture in this frame: the one made is the mask, sent with all
    // its 100 rows.
    EXPECT_EQ(renderer->lastFrame().texturesMade, 1);
    EXPECT_EQ(renderer->lastFrame().textureRowsSent, 100);

    // Clear the left half of rows 0..49: the lower-left quarter of the cover.
    std::span<WritableTexture::Pixel> pixels = mask->EditPixels();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) pixels[static_cast<size_t>(x + y * 100)].a = 0;
    // Both ends are included, so 0 to 49 is 50 rows, the count expected after Apply. Marking alone
    // sends nothing.
    mask->MarkRowsChanged(0, 49);
    runtime.RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().textureRowsSent, 0) << "nothing is sent before Apply";
    mask->Apply();
    runtime.RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().texturesMade, 0);
    EXPECT_EQ(renderer->lastFrame().textureUpdates, 1);
    EXPECT_EQ(renderer->lastFrame().textureRowsSent, 50) << "the changed rows only";
    const render::Pixels px = renderer->ReadPixels();
    const Rect r = ScreenRect(over);
    // Takes fractions of the cover's box from its lower left, the same corner the mask's row 0
    // belongs to.
    auto at = [&](float u, float v) { return At(px, static_cast<int>(r.x + r.width * u), static_cast<int>(r.y + r.height * v)); };
    // One probe in the middle of each quarter, with a flag for whether the red widget should show
    // there. Only the lower-left quarter was cleared.
    for (const auto& [u, v, red] : {std::tuple{0.25f, 0.25f, true}, std::tuple{0.75f, 0.25f, false},
                                    std::tuple{0.25f, 0.75f, false}, std::tuple{0.75f, 0.75f, false}}) {
        const Rgb c = at(u, v);
        // The widget below is 224, 48, 48 and the cover 48, 80, 224, so the two tests cannot both
        // hold. Checking both also catches a blend of the two colours.
        EXPECT_EQ(c.r > 200 && c.b < 80, red) << u << "," << v << ": " << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(c.b > 200 && c.r < 80, !red) << u << "," << v;
    }
    runtime.RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().textureRowsSent, 0) << "an unchanged mask sends nothing";
    cover->mask.reset();
    mask.reset();
    runtime.RunFrames(1);  // the gone mask's copy is released, the cover drawn whole
    // This point showed red while the mask was there; blue now means that an image without a mask
    // is drawn whole.
    EXPECT_GT(At(renderer->ReadPixels(), static_cast<int>(r.x + r.width / 4), static_cast<int>(r.y + r.height / 4)).b, 200);
}

TEST_F(RenderTest, CaptureToAnUnwritablePathFailsWithAnError) {
    runtime.RunFrames(1);
    // Must exist before the capture is tried, or the error would be logged unseen.
    LogCapture log;
    EXPECT_FALSE(renderer->CaptureToPng("/nonexistent-dir/frame.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CaptureToPng"));
}

}  // namespace
