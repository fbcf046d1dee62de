// The widget builders the scenes' UI is made with, at the 1080 x 1920
// reference: a rectangle placed in its parent, images, texts in the HUD's
// lettering, round and pill buttons, and the pop-up shell every panel shares
// (a dimmed backdrop that takes every tap, a framed card, a title ribbon
// and a close button).
//
//   GameObject* box = uikit::Widget("Box", canvas, {0.5f, 1}, {0.5f, 1}, {400, 120}, {0, -40});
//   uikit::AddText(box, "Hello", 48);
//   uikit::Popup popup = uikit::MakePopup("SettingPanel", panels, {900, 1000}, "SETTINGS", "SettingCloseBtn");
#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace uikit {

// Canvas sorting orders: the HUD, the board's panels above it, messages above those.
inline constexpr int kHudSortingOrder = 10;
inline constexpr int kPanelSortingOrder = 20;
inline constexpr int kMessageSortingOrder = 30;

inline constexpr engine::Color kOutline = engine::Color::Hex(0x3A1A00, 0.9f);  // the HUD's lettering outline
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF6D8);
inline constexpr engine::Color kInk = engine::Color::Hex(0x5A3414);     // text on a panel's cream card
inline constexpr engine::Color kBackdrop = engine::Color::Hex(0x0A0618, 0.72f);
inline constexpr engine::Color kCashGreen = engine::Color::Hex(0x8CF06A);
inline constexpr engine::Color kCoinGold = engine::Color::Hex(0xFFD24A);

// Anchor and pivot points of a rectangle.
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kMiddle{0.5f, 0.5f};
inline constexpr engine::Vector2 kLeft{0, 0.5f};
inline constexpr engine::Vector2 kRight{1, 0.5f};

// A rectangle anchored at `anchor` of its parent, its `pivot` at `position`.
engine::GameObject* Widget(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 position);
// A rectangle centred in its parent at `position`.
engine::GameObject* Centered(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Vector2 position = {0, 0});
// A rectangle covering its parent, `inset` in from every edge.
engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent, float inset = 0);
// A light band across a panel's card, its top `top` below the card's top.
engine::GameObject* Row(const std::string& name, engine::GameObject* card, engine::Vector2 size, float top);

engine::Image* AddImage(engine::GameObject* go, const std::string& sprite, bool sliced = false, bool raycast = false);
// Bold text with the HUD's dark outline; it shrinks to fit its rectangle.
engine::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize,
                      engine::Color color = engine::Color::white(),
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// Text on a panel's card: dark, without an outline.
engine::Text* AddInkText(engine::GameObject* go, const std::string& text, int fontSize,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A round button: a coloured disc, an icon and an optional caption below the icon.
engine::Button* RoundButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 pivot, engine::Vector2 position, float size, const std::string& disc,
                            const std::string& icon, const std::string& caption = "");
// A glossy pill button (a sprite "btn_green", "btn_blue", ...) anchored and
// pivoted at `anchor` of its parent, with a caption (of `fontSize`, or sized
// by the button's height when 0), and an icon at its left when given.
engine::Button* PillButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const std::string& pill,
                           const std::string& caption, const std::string& icon = "", int fontSize = 0);

// Animation states: scale 0 -> 1 with a little overshoot over `seconds`,
// then `next`; a scale held.
engine::AnimationState PopIn(const std::string& name, float seconds, const std::string& next);
engine::AnimationState HoldScale(const std::string& name, float scale);

struct Popup {
    engine::GameObject* root = nullptr;   // the backdrop, covering the screen; shown and hidden
    engine::GameObject* card = nullptr;   // the framed card in its middle
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;      // null when made without one
};
// A hidden pop-up under `parent`; `closeName` empty for none.
Popup MakePopup(const std::string& name, engine::GameObject* parent, engine::Vector2 cardSize,
                const std::string& title, const std::string& closeName);

}  // namespace uikit
