/*
 * Feeds simulated SDL events through a real frame loop and checks who receives each press: the
 * developer overlay, the HUD button or the board. The fixture gives the overlay to both the input
 * system and the renderer's frame, and three callbacks record what reached them in its fields. A
 * test queues events, runs frames so that they are consumed, and then reads those fields; without
 * a frame nothing changes. Event positions count y from the top of the window, while the board and
 * the pick report it from the bottom.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/OverlayUi.h"
#include "engine/Runtime.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A 540 x 960 window on the offscreen driver with the overlay, a HUD button
// and a board handler under the overlay's one window (the top-left quarter).
class OverlayTest : public ::testing::Test {
protected:
    // Owns the renderer and input systems; the raw pointers below only borrow.
    Runtime runtime;
    render::Renderer* renderer = nullptr;
    render::DevOverlay* overlay = nullptr;
    int overlayClicks = 0, hudClicks = 0;
    std::vector<Vector2> boardTaps;
    std::optional<Vector2> pick;
    // A one-shot request: arming needs the OverlayUi, which a test has only inside the panel
    // callback, so the next frame drawn with the window open passes it on.
    bool armPick = false;

    void SetUp() override {
        // Has to come before the renderer is created, because SDL reads the driver's name when its
        // video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Assets::SetRoot(TT_CONTENT_DIR);
        std::string error;
        auto r = render::Renderer::Create({.window = {.width = 540, .height = 960, .offscreen = true}}, error);
        ASSERT_TRUE(r) << error;
        overlay = r->EnableOverlay(error);
        ASSERT_TRUE(overlay) << error;
        overlay->SetPanels([this](OverlayUi& ui) {
            // The rectangle is in fractions of the window: half of 540 x 960 gives 270 x 480
            // points from the top-left.
            if (ui.BeginWindow("Developer", {0, 0, 0.5f, 0.5f})) {
                if (ui.Button("press me, a wide button")) ++overlayClicks;
                if (armPick) {
                    ui.ArmPick();
                    armPick = false;
                }
                if (auto p = ui.TakePick()) pick = p;
            }
            ui.EndWindow();
        });
        // The window is taken from r here because the next line moves the renderer into the
        // runtime and leaves r null.
        runtime.AddSystem(std::make_unique<render::SdlInput>(r->window(), overlay));
        renderer = runtime.AddSystem(std::move(r));
        // Drops the events that opening the window queued, so that a test meets only its own.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        // A HUD button over the whole top half of the window.
        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Under", &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0.5f};
        rt->anchorMax = {1, 1};
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener([this] { ++hudClicks; });
        Input::SetBoardHandler([this](Vector2 p) { boardTaps.push_back(p); });
        // The first frame also gives CornerBrightness a picture to read before a test has sent
        // anything.
        runtime.RunFrames(1);
    }
    // The handler is static and captures this fixture, so it must not outlive it.
    void TearDown() override { Input::SetBoardHandler(nullptr); }

    static void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // A click at window point (x, y): down in one frame, up in the next.
    void Click(int x, int y) {
        // Press and release go into separate frames, so that one frame sees the button held.
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        runtime.RunFrames(1);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        runtime.RunFrames(2);
    }
    void PressF1() {
        Key(SDL_KEYDOWN, SDLK_F1);
        Key(SDL_KEYUP, SDLK_F1);
        runtime.RunFrames(1);
    }
    // The mean brightness of the window's top-left corner, where the overlay's window opens.
    double CornerBrightness() {
        // Averages r + g + b over 190 x 160 pixels, so the result runs from 0 to 765. Rows count
        // from the top here.
        render::Pixels p = renderer->ReadPixels();
        double sum = 0;
        int n = 0;
        for (int y = 40; y < 200; ++y)
            for (int x = 10; x < 200; ++x, ++n) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
                sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
            }
        return sum / n;
    }
};

// The button's first line sits below the title bar (21 points) and the window's padding (8).
constexpr int kButtonX = 40, kButtonY = 40;

TEST_F(OverlayTest, F1OpensAndClosesItAndIsNeverTheGamesKey) {
    const double closed = CornerBrightness();
    EXPECT_FALSE(overlay->isOpen());
    PressF1();
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_NE(CornerBrightness(), closed) << "the overlay's window is drawn over the frame";
    PressF1();
    EXPECT_FALSE(overlay->isOpen());
    // Exact equality holds because the sums are whole numbers: the same picture gives the same
    // mean.
    EXPECT_EQ(CornerBrightness(), closed);
    EXPECT_TRUE(boardTaps.empty());
}

TEST_F(OverlayTest, APressOnItsWindowIsItsAloneAndOthersPassToTheGame) {
    Click(kButtonX, kButtonY);  // closed: the HUD's
    EXPECT_EQ(hudClicks, 1);
    EXPECT_EQ(overlayClicks, 0);

    PressF1();
    Mouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
    runtime.RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the game never sees the press";
    // The pointer strays over the board while held and comes back for the release; the press still
    // belongs to the overlay, where it began.
    Mouse(SDL_MOUSEMOTION, 400, 800);
    Mouse(SDL_MOUSEBUTTONUP, kButtonX, kButtonY);
    runtime.RunFrames(2);
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(hudClicks, 1);
    EXPECT_TRUE(boardTaps.empty());

    Click(400, 800);  // outside the overlay's window: the board's
    ASSERT_EQ(boardTaps.size(), 1u);
    // 800 from the top of a 960-point window is 160 from the bottom.
    EXPECT_FLOAT_EQ(boardTaps[0].y, 160);
    Click(400, 200);  // the HUD's button beside the window
    EXPECT_EQ(hudClicks, 2);
    EXPECT_EQ(overlayClicks, 1);
}

TEST_F(OverlayTest, AnArmedPickTakesTheNextPressOutsideItsWindows) {
    PressF1();
    armPick = true;
    // This frame lets the panel callback arm the pick before the click arrives.
    runtime.RunFrames(1);
    Click(300, 900);
    ASSERT_TRUE(pick);
    EXPECT_FLOAT_EQ(pick->x, 300);
    // 960 - 900 = 60, in the same bottom-up points as a board tap.
    EXPECT_FLOAT_EQ(pick->y, 60);
    EXPECT_TRUE(boardTaps.empty());
    Click(300, 900);  // once only
    EXPECT_EQ(boardTaps.size(), 1u);
}

}  // namespace
