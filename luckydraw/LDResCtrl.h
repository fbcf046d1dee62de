// The lucky-draw scene's art by name: the digit glyphs "0" to "9" with the
// thousands mark and the decimal point, the scratch-card art "Card1" to
// "Card5" and the scratch symbols "cardIcon1" to "cardIcon25" (the art
// tool's "luckydraw" and "scratch" atlases; sprites are found by name), and
// each scratch theme's main and grey icons (CThemeData's theme table).
//
//   image->sprite = LDResCtrl::sInstance->GetThemeIcon(7);     // "cardIcon7"
//   int main = LDResCtrl::sInstance->GetThemeMainIcon(2);      // 4
//
// The digit lookups are static: without a live instance they give the
// default names.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

class LDResCtrl : public engine::Component {
public:
    static constexpr const char* kDefaultDotSpr = "digit_mark";
    static constexpr const char* kDefaultPointSpr = "digit_point";

    static LDResCtrl* sInstance;

    std::string dotSpr = kDefaultDotSpr;      // the thousands mark
    std::string pointSpr = kDefaultPointSpr;  // the decimal point

    void Awake() override;
    void OnDestroy() override;

    // A theme outside 0..4 is taken modulo 5.
    static int GetThemeMainIcon(int themeID);
    static std::vector<int> GetGreyIcon(int themeID);
    // "cardIcon" followed by the icon number.
    static std::string GetThemeIcon(int iconID);
    // "Card" followed by the theme number + 1.
    static std::string GetThemeCard(int themeID);

    // Glyph sprites of DigitSpr.
    static std::string DigitSprite(int digit);
    static std::string DotSprite();
    static std::string PointSprite();
};
