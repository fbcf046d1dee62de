/*
 * Checks the way from SDL events to what the game sees: pointer state, button clicks, board taps,
 * focus changes and the request to quit. Tests push made-up events into SDL's queue and run a
 * frame, in which the input system polls them; a press goes to the button under it or else to the
 * board handler. SDL counts from the top-left corner and the game from the lower left, so the
 * expected heights are flipped. The queue is global to the process, so start-up events are flushed
 * before the first event is sent.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlInput.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Keeps the focus reports in the order they arrive, so tests can check for repeated ones as well
// as for the final state.
struct FocusProbe : Component {
    std::vector<bool> changes;
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

// A window on the offscreen driver, SDL's event queue and a HUD with one button.
class InputTest : public ::testing::Test {
protected:
    Runtime runtime;
    render::Renderer* renderer = nullptr;
    render::SdlInput* input = nullptr;
    int clicks = 0;
    std::vector<Vector2> boardTaps;

    void SetUp() override {
        // SDL chooses its video driver when the renderer creates the window, so this has to be set
        // earlier.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Assets::SetRoot(TT_CONTENT_DIR);
        std::string error;
        auto r = render::Renderer::Create({.window = {.width = 540, .height = 960, .offscreen = true}}, error);
        ASSERT_TRUE(r) << error;
        // The window must be fetched before the next line moves the renderer away and leaves this
        // pointer null. The reference stays good, because moving the pointer does not move the
        // renderer itself.
        input = runtime.AddSystem(std::make_unique<render::SdlInput>(r->window()));
        renderer = runtime.AddSystem(std::move(r));
        // Pumping first brings waiting system events into the queue; without it they could arrive
        // after the flush and mix with those of the test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // window-shown and similar start-up events

        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Settings", &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Anchor and pivot both sit in the top-right corner, so the button extends left and down
        // from there. At half scale it covers x from 440 to 540 and y from 0 to 100 in window
        // coordinates.
        rt->SetAnchorsAt({1, 1}, {200, 200});  // top-right corner, 200 x 200 canvas units
        rt->pivot = {1, 1};
        rt->SetAnchoredPosition({0, 0});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        Input::SetBoardHandler([this](Vector2 p) { boardTaps.push_back(p); });
        runtime.RunFrames(1);
    }

    // A mouse button event at window coordinates (origin top-left).
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // SDL marks mouse events that it makes from touches with a special id; 0 is an ordinary
        // mouse.
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window from 0 to 1, measured from the top left, not
    // pixels. The id is the same in each call, so down, motion and up belong to one finger.
    static void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
};

TEST_F(InputTest, PressOnAButtonClicksItAndNeverReachesTheBoard) {
    // The button covers the window's top-right 100 x 100 points (the canvas is at half scale).
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 40);
    runtime.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(clicks, 0) << "a click happens on release";
    Mouse(SDL_MOUSEBUTTONUP, 500, 40);
    runtime.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(boardTaps.empty());
    runtime.RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "up lasts one frame";
}

TEST_F(InputTest, PressElsewhereReachesTheBoardInScreenPixelsFromTheLowerLeft) {
    // Both events are queued before a frame runs, so a press and release this quick must still be
    // seen as a down and an up, and give one tap.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    Mouse(SDL_MOUSEBUTTONUP, 100, 900);
    runtime.RunFrames(1);
    ASSERT_EQ(boardTaps.size(), 1u);
    EXPECT_FLOAT_EQ(boardTaps[0].x, 100);
    EXPECT_FLOAT_EQ(boardTaps[0].y, 60);  // 960 - 900
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0)) << "both within one frame";
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, FirstFingerIsThePointerAndOthersAreIgnored) {
    Finger(SDL_FINGERDOWN, 0.5f, 0.75f);
    runtime.RunFrames(1);
    ASSERT_EQ(boardTaps.size(), 1u);
    // 0.5 of the width 540 is 270. The height is flipped: (1 - 0.75) of 960 is 240.
    EXPECT_FLOAT_EQ(boardTaps[0].x, 270);
    EXPECT_FLOAT_EQ(boardTaps[0].y, 240);
    Finger(SDL_FINGERMOTION, 0.25f, 0.5f);
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 135);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 480);
    EXPECT_EQ(Input::touchCount(), 1);
    Finger(SDL_FINGERUP, 0.25f, 0.5f);
    runtime.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WindowEventsReachFocusAndQuit) {
    auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
    runtime.RunFrames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Window events carry the id of their window, so it has to be that of the renderer's window.
    e.window.windowID = renderer->window().id();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    runtime.RunFrames(1);
    EXPECT_EQ(probe->changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(input->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    runtime.RunFrames(1);
    EXPECT_TRUE(input->quitRequested());
}

// Each time in the foreground ends with one focus loss, whether the window
// lost focus before it closed or closed with focus.
TEST_F(InputTest, OneFocusLossPerTimeInTheForeground) {
    struct Case {
        std::vector<Uint8> events;  // window events, in order; then the window closes
        std::vector<bool> reported;
    };
    const Case cases[] = {
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}, {true, false}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
          SDL_WINDOWEVENT_FOCUS_LOST},
         {true, false}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false, true, false}},
    };
    // Gains and losses must alternate in the report: a repeated event of the same kind adds
    // nothing, and closing adds a loss only if the focus is still held.
    for (const Case& c : cases) {
        // A new input object per case starts without the focus state left by the case before. It
        // is not added to the runtime, so the test polls it by hand.
        render::SdlInput fresh(renderer->window());
        auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
        runtime.RunFrames(1);
        for (Uint8 event : c.events) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = renderer->window().id();
            e.window.event = event;
            SDL_PushEvent(&e);
        }
        // No frame may run between pushing the events and this call, or the runtime's own input
        // system would take them from the shared queue first.
        fresh.PollInput();
        // Plays the part of the closing window. After a lone gain it adds the final false; after a
        // gain and a loss it must add nothing.
        fresh.LoseFocus();
        EXPECT_EQ(probe->changes, c.reported) << c.events.size() << " events";
        // Removes the probe before the next case, which makes its own with an empty list.
        Destroy(&probe->gameObject());
        runtime.RunFrames(1);
    }
}

// A window wider than the game's widest picture: the picture sits in the
// middle, its own pixels are what the game sees, and a press in a side band
// reaches nothing.
TEST(LetterboxInputTest, PressesMapIntoTheCentredPictureAndThoseInTheBandsAreDropped) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Runtime runtime;
    std::string error;
    // The widest picture is 0.75 of the height: 900 x 0.75 = 675 pixels. That leaves 1200 - 675 =
    // 525 for the two bands, about 262 on each side.
    auto r = render::Renderer::Create(
        {.window = {.width = 1200, .height = 900, .offscreen = true, .widestAspect = 0.75f}}, error);
    ASSERT_TRUE(r) << error;
    // Taken while the pointer still holds the renderer, which the next line moves into the
    // runtime.
    auto* input = runtime.AddSystem(std::make_unique<render::SdlInput>(r->window()));
    runtime.AddSystem(std::move(r));
    EXPECT_EQ(Screen::width(), 675);
    EXPECT_EQ(Screen::height(), 900);
    std::vector<Vector2> taps;
    Input::SetBoardHandler([&taps](Vector2 p) { taps.push_back(p); });
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 600, 300);
    mouse(SDL_MOUSEBUTTONUP, 600, 300);
    runtime.RunFrames(1);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_FLOAT_EQ(taps[0].x, 600 - 262);  // the picture starts 262 pixels in
    // The picture fills the full height, so only the flip applies: 900 - 300 = 600.
    EXPECT_FLOAT_EQ(taps[0].y, 600);
    // One press in each band: 40 lies left of the picture's start at 262, and 1180 lies right of
    // its end at 262 + 675 = 937.
    for (int x : {40, 1180}) {
        mouse(SDL_MOUSEBUTTONDOWN, x, 300);
        mouse(SDL_MOUSEBUTTONUP, x, 300);
        runtime.RunFrames(1);
        // A press in a band does not count as a button press at all, so game code that reads the
        // pointer state directly does not see it either.
        EXPECT_FALSE(Input::GetMouseButtonDown(0)) << x;
    }
    EXPECT_EQ(taps.size(), 1u) << "nothing from the bands";
    EXPECT_FALSE(input->quitRequested());
}

}  // namespace
