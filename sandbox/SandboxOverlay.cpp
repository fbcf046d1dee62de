/*
 * Builds a full-screen page from the given options and keeps it up until a button or the close
 * button ends it. Show creates the objects, connects the presses and sets the starting state;
 * Update then runs the countdown and reports its end. Press and Close share the closed_ flag, so
 * an overlay reports its closing once, through either onButton or onClose.
 */
#include "sandbox/SandboxOverlay.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sandbox {

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 size,
                          engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorsAt(anchor, size);
    rt->SetAnchoredPosition(position);
    return go;
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 position, int fontSize,
                    const std::string& text) {
    engine::GameObject* go = Child(parent, name, {0.5f, 0.5f}, {960, fontSize * 3.0f}, position);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = engine::Color::white();
    return t;
}

}  // namespace

SandboxOverlay* SandboxOverlay::Show(const Options& options) {
    engine::Runtime::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create(options.name);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* self = root->AddComponent<SandboxOverlay>();

    // The page itself: a dark full-screen panel that takes every press.
    engine::GameObject* page = engine::GameObject::Create("Page", &root->transform());
    page->AddComponent<engine::RectTransform>()->Stretch();
    page->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.05f, 0.12f, 0.96f);
    self->bodyButton = page->AddComponent<engine::Button>();
    // The callback is looked up at press time, so the caller can set it after Show has returned.
    self->bodyButton->onClick.AddListener([self] {
        if (self->onBodyClick) self->onBodyClick();
    });

    Label(page, "Title", {0, 500}, 72, options.title);
    self->bodyText = Label(page, "Body", {0, 150}, 48, options.body);
    self->countdownText = Label(page, "Countdown", {0, -250}, 96, "");

    engine::GameObject* close = Child(page, "Close", {1, 1}, {160, 160}, {-110, -110});
    close->AddComponent<engine::Image>()->color = engine::Color(0.85f, 0.85f, 0.85f, 1);
    self->closeButton = close->AddComponent<engine::Button>();
    auto* x = Label(close, "X", {0, 0}, 72, "X");
    x->color = engine::Color::black();
    self->closeButton->onClick.AddListener([self] { self->Close(); });

    const float gap = 60, width = 380;
    // Centres the row: two buttons sit at x -220 and 220, three at -440, 0 and 440.
    const float left = -(width + gap) * (static_cast<float>(options.buttons.size()) - 1) / 2;
    for (size_t i = 0; i < options.buttons.size(); ++i) {
        const std::string& name = options.buttons[i];
        engine::GameObject* go = Child(page, name.c_str(), {0.5f, 0.5f}, {width, 150},
                                       {left + static_cast<float>(i) * (width + gap), -250});
        go->AddComponent<engine::Image>()->color =
            i == 0 ? engine::Color(0.2f, 0.62f, 0.25f, 1) : engine::Color(0.45f, 0.45f, 0.5f, 1);
        auto* button = go->AddComponent<engine::Button>();
        // Label makes its box 960 wide, which would reach over the neighbouring buttons, so it is
        // cut to the button's size.
        Label(go, "Caption", {0, 0}, 64, name)->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {width, 150};
        // `name` is copied into the listener because the options may be gone by the time of the
        // press.
        button->onClick.AddListener([self, name] { self->Press(name); });
        self->buttons.push_back(button);
    }

    self->hasCountdown_ = options.countdown > 0;
    self->remaining_ = options.countdown;
    // Without a countdown the overlay counts as ended from the start, so Update does nothing and
    // onCountdownEnd is not called.
    self->ended_ = !self->hasCountdown_;
    self->showCloseAtEnd_ = options.closeButton;
    self->countdownText->gameObject().SetActive(self->hasCountdown_);
    // With a countdown and closableBeforeEnd false, the close button stays hidden until Update
    // reaches the end.
    close->SetActive(options.closeButton && (options.closableBeforeEnd || !self->hasCountdown_));
    self->ShowCountdown();
    engine::DontDestroyOnLoad(root);
    return self;
}

void SandboxOverlay::Update() {
    if (ended_ || closed_) return;
    remaining_ -= engine::Time::deltaTime();
    // The small tolerance keeps a rounding remainder from costing one more frame.
    if (remaining_ <= 1e-6) {
        remaining_ = 0;
        ended_ = true;
        if (showCloseAtEnd_) closeButton->gameObject().SetActive(true);
        ShowCountdown();
        if (onCountdownEnd) onCountdownEnd();
        return;
    }
    ShowCountdown();
}

void SandboxOverlay::ShowCountdown() {
    if (!hasCountdown_) return;
    // Rounded up, so 2.3 seconds left shows 3, and 0 is not shown before "Done".
    countdownText->text = ended_ ? "Done" : std::to_string(static_cast<int>(std::ceil(remaining_)));
}

void SandboxOverlay::Press(const std::string& name) {
    if (closed_) return;
    // Set before the callback runs, so a second press or a Close from inside it returns at once,
    // and Update stops counting.
    closed_ = true;
    engine::Destroy(&gameObject());
    if (onButton) onButton(name);
}

void SandboxOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    engine::Destroy(&gameObject());
    if (onClose) onClose();
}

}  // namespace sandbox
