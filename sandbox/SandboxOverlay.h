// A full-screen page the sandbox puts over the game: a shown ad (with a
// countdown), one of the cash-reward service's own pages or the store's
// confirmation. It is a UI canvas above every other (sorting order
// kSortingOrder) with a title, a body text, a countdown text, a close button
// and a row of named buttons, and it survives scene loads.
//
//   SandboxOverlay* ad = SandboxOverlay::Show({.title = "Rewarded video", .countdown = 5,
//                                              .closableBeforeEnd = true});
//   ad->onCountdownEnd = [] { ...reward... };
//   ad->onClose = [] { ...hidden... };     // the close button was pressed
//   ad->closeButton->Click();              // tests press it like a player
//
//   SandboxOverlay* ask = SandboxOverlay::Show({.title = "Store", .buttons = {"Buy", "Cancel"},
//                                               .closeButton = false});
//   ask->onButton = [](const std::string& name) { ... };   // once, then the overlay closes
//
// Closing destroys the overlay at the end of the frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sandbox {

class SandboxOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;

    struct Options {
        std::string name = "SandboxOverlay";  // the overlay object's name
        std::string title;
        std::string body;
        double countdown = 0;            // seconds; 0 shows no countdown
        bool closableBeforeEnd = true;   // false: the close button appears when the countdown ends
        bool closeButton = true;         // false: no close button at all
        // Buttons side by side below the body, each named (and captioned) by
        // its entry; a press closes the overlay.
        std::vector<std::string> buttons;
    };
    static SandboxOverlay* Show(const Options& options);

    std::function<void()> onCountdownEnd;  // once, when the countdown reaches 0
    std::function<void()> onClose;         // once, when the close button is pressed
    std::function<void()> onBodyClick;     // a press on the page outside the button
    std::function<void(const std::string&)> onButton;  // once, with the pressed button's name

    engine::Button* closeButton = nullptr;
    std::vector<engine::Button*> buttons;  // as Options::buttons
    engine::Button* bodyButton = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Text* bodyText = nullptr;

    double remaining() const { return remaining_; }
    bool countdownEnded() const { return ended_; }

    void Update() override;

private:
    void Close();
    void Press(const std::string& name);
    void ShowCountdown();

    double remaining_ = 0;  // seconds of countdown left
    bool hasCountdown_ = false;
    bool ended_ = false;
    bool closed_ = false;
    bool showCloseAtEnd_ = true;
};

}  // namespace sandbox
