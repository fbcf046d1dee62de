// The rating prompt's row of five stars: a star reports its grade when the
// pointer enters it (StarClickHandler); the row then shows stars 1..grade
// and lets the OK button be pressed. Disabled (the prompt hidden), it hides
// every star and greys the OK button, so each showing starts with no grade.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class StarChanging : public engine::Component {
public:
    std::array<engine::Ref<engine::GameObject>, 5> Stars;  // the lit stars, index 0 first
    engine::Ref<engine::Button> OKBtn;
    int Grade = 0;  // 1..5 once chosen

    // Shows the grade; a grade outside 1..5 is an error, logged and still kept.
    void ChangeStar(int grade);
    void OnDisable() override;
};
