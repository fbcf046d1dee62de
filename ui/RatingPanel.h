// The rating prompt: five stars, OK and close. OK stores the chosen grade
// under "comentgrade", saves the store at once and, for 5 stars, opens the
// game's store page; close stores nothing. Both hide the prompt.
//
//   if (RatingPanel::IsShouldShowPanel(0)) { panel->OnRatingOKBtnClick = [](int grade) { ... }; show it; }
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}
class StarChanging;

class RatingPanel : public engine::Component {
public:
    static constexpr const char* kCommentGrade = "comentgrade";  // int: the last confirmed grade, 0 never rated

    engine::Ref<engine::Button> OKBtn, CloseBtn;
    engine::Ref<StarChanging> starChanging;            // the star row
    std::function<void(int)> OnRatingOKBtnClick;       // may be empty
    std::function<void()> OnRatingCloseBtnClick;       // may be empty

    // The game's store page (a build setting).
    static const std::string& URL();
    // False once the player confirmed 1, 2 or 5 stars; otherwise whether no
    // prompt has been shown today. `idx` is not used.
    static bool IsShouldShowPanel(int idx);

    void Start() override;
    void OnOK();
    void OnClose();
};
