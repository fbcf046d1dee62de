// Timed actions and pressing buttons by name: when actions run, what counts
// as a pressable button, how copies are named, and the error that lists them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ButtonPress.h"
#include "app/TimedActions.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;

// The runtime is a member, so it exists before SetUp creates the canvas, and each test gets its
// own pair. SetUp leaves the canvas empty; the tests fill it through Widget.
class ButtonPressTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // An image at `position` (canvas units from the centre); a button when clicks is given.
    GameObject* Widget(const std::string& name, engine::Vector2 position, engine::Vector2 size, int* clicks = nullptr) {
        GameObject* go = GameObject::Create(name, &canvas->transform());
        // Both anchors sit at (0.5, 0.5), the middle of the parent, which is what makes the
        // anchored position an offset from the centre.
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchorsAt({0.5f, 0.5f}, size);
        rt->SetAnchoredPosition(position);
        go->AddComponent<engine::Image>();
        // The listener keeps the caller's pointer, so the counter must outlive the button. With no
        // counter there is no Button at all: such a widget can cover others but cannot be pressed
        // itself.
        if (clicks) go->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return go;
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const PressableButton& b : PressableButtons()) names.push_back(b.name);
        return names;
    }
};

TEST_F(ButtonPressTest, OnlyButtonsATapWouldReachArePressableAndCopiesAreNumbered) {
    int first = 0, second = 0, covered = 0, greyed = 0, offScreen = 0;
    Widget("Cell", {-300, 0}, {150, 150}, &first);
    Widget("Cell", {300, 0}, {150, 150}, &second);
    // The backdrop shares this centre and reaches 125 units further on each side, (400 - 150) / 2,
    // so no part of this button stays free.
    Widget("Covered", {0, 600}, {150, 150}, &covered);
    Widget("Backdrop", {0, 600}, {400, 400});  // drawn later, so above the button
    Widget("Greyed", {0, -600}, {150, 150}, &greyed)->GetComponent<engine::Button>()->interactable = false;
    Widget("Away", {2000, 0}, {150, 150}, &offScreen);
    runtime.Tick(1.0f / 60);

    // The left cell was also created first, so this order fits both creation order and position;
    // the test does not tell which one decides the numbers.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cell#1", "Cell#2"}));
    // An empty string means the press succeeded; anything else is the error text.
    EXPECT_EQ(PressButton("Cell#2"), "");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    const std::string error = PressButton("Covered");
    EXPECT_EQ(covered, 0) << "the backdrop takes the tap";
    EXPECT_NE(error.find("Covered"), std::string::npos) << error;
    // Takes what follows the last colon, so the list of pressable names must end the message and
    // no name in it may hold a colon.
    EXPECT_EQ(error.substr(error.rfind(':') + 1), " Cell#1, Cell#2") << error;
    EXPECT_NE(PressButton("Cell"), "") << "a shared name is numbered";
    // The counters only go up, so a sum of 0 shows that neither was clicked.
    EXPECT_EQ(greyed + offScreen, 0);
}

TEST_F(ButtonPressTest, ActionsRunAfterTheFrameThatReachesTheirTimeInTheirOrder) {
    int clicks = 0;
    Widget("Ok", {0, 0}, {200, 200}, &clicks);
    std::vector<std::string> ran;
    TimedActions actions;
    // Makes an action that logs its label and reports success with an empty string. The label is
    // captured by copy because the parameter is gone when the action runs.
    auto record = [&ran](std::string what) {
        return [&ran, what] {
            ran.push_back(what);
            return std::string();
        };
    };
    // Added out of time order on purpose: a must overtake b, while b, c and the press, all due at
    // 0.5 s, must keep the order they were added in.
    actions.Add({.time = 0.5, .kind = "note", .label = "b", .run = record("b")});
    actions.Add({.time = 0, .kind = "note", .label = "a", .run = record("a")});
    actions.Add({.time = 0.5, .kind = "note", .label = "c", .run = record("c")});
    AddPresses(actions, {{.value = "Ok", .time = 0.5}}, 2);
    AddPresses(actions, {{.value = "Missing"}}, 2);  // by default at 1.5 s
    actions.Add({.time = 1.9, .kind = "note", .label = "never", .run = record("never")});

    // 0.25 and its multiples are exact in binary, so the frame ends fall precisely on 0.5 and 1.5
    // and no action slips a frame through rounding.
    const float dt = 0.25f;
    std::vector<std::string> errors;
    for (int f = 0; f < 8; ++f) {
        runtime.Tick(dt);
        // The time passed is that of the frame just ticked: 0.25 for f = 0, 0.5 for f = 1, 1.5 for
        // f = 5, where the missing button fails.
        if (auto error = actions.RunDue((f + 1) * dt)) errors.push_back(*error);
        if (f == 0) {
            EXPECT_EQ(ran, (std::vector<std::string>{"a"})) << "time 0 runs after the first frame";
        }
        if (f == 1) {
            EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
            EXPECT_EQ(clicks, 1);
            EXPECT_TRUE(engine::Input::GetMouseButtonDown(0)) << "the next frame sees the press";
        }
        if (f == 2) {
            EXPECT_FALSE(engine::Input::GetMouseButtonDown(0)) << "in one frame only";
        }
    }
    ASSERT_EQ(errors.size(), 1u) << "the first failure stops the rest";
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(errors[0].rfind("--press Missing at 1.50 s: ", 0), 0u) << errors[0];
    EXPECT_EQ(ran.size(), 3u);
    // a, b, c and the press on Ok; the failed press is not counted as done.
    ASSERT_EQ(actions.done().size(), 4u);
    EXPECT_EQ(actions.done()[3].kind, "press");
    EXPECT_EQ(actions.done()[3].label, "Ok");
    EXPECT_DOUBLE_EQ(actions.done()[3].time, 0.5);
}

TEST_F(ButtonPressTest, ARequestIsAValueWithAnOptionalTimeAfterItsLastAt) {
    struct Case {
        std::string text;
        bool ok;
        std::string value;
        std::optional<double> time;
    };
    // Only the last @ splits: "mail a@b@0" gives the value "mail a@b" and time 0. A time of 0 is
    // distinct from no time, hence the optional.
    const Case cases[] = {
        {"SettingBtn", true, "SettingBtn", std::nullopt},
        {"SettingBtn@4.5", true, "SettingBtn", 4.5},
        {"mail a@b@0", true, "mail a@b", 0.0},
        {"SettingBtn@", false, "", std::nullopt},
        {"SettingBtn@-1", false, "", std::nullopt},
        {"SettingBtn@soon", false, "", std::nullopt},
        {"@3", false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        auto request = TimedRequest::Parse(c.text, error);
        EXPECT_EQ(request.has_value(), c.ok) << c.text;
        if (!request) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(request->value, c.value);
        EXPECT_EQ(request->time, c.time) << c.text;
    }
}

}  // namespace
