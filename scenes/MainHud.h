// The board's HUD as scene content: one canvas at the 1080 x 1920 reference
// with the coin counter and free-coin countdown, the money strip (the
// cash-reward service's cash and coins, MoneyPanel), the settings, shop,
// lucky-draw and redeem buttons, the wall and shake boosters, the floating
// gain labels, the remaining-prize counter, and the three-reel slot machine
// above the board with its chance counter, the level badge and the level-up
// banner. The board's scene builder calls it;
// the menu then listens to the board's and the economy's events:
//
//   MainMenu* menu = BuildMainHud();
#pragma once

#include "engine/Math.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine
class MainMenu;

// The HUD's bands at the top (counters, money strip, slot machine and its
// counters) and at the bottom (the buttons row), canvas units: the board
// stays clear of them.
inline constexpr float kHudTopBand = 700;
inline constexpr float kHudBottomBand = 350;

struct MainHudOptions {
    // World point at the board's left edge that sizes the slot machine's middle bar.
    engine::Vector3 lowPosition{2.0f, 0.5f, -2.2f};
};

MainMenu* BuildMainHud(const MainHudOptions& options = {});

// A banner of the HUD over the board (inactive until shown; it takes no
// taps): its root, its lettering and its animator, which plays "show".
struct HudBanner {
    engine::GameObject* root;
    engine::Text* text;
    engine::Animator* animator;
};
// The jackpot's "JACKPOT!" banner on the HUD's canvas.
HudBanner BuildJackpotBanner(MainMenu& hud);
