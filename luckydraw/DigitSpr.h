// An amount drawn in sprite digits: one glyph image per character, 40 units
// apart from x = 0 to the right. Digit glyphs are the digit atlas's sprites
// "0" to "9"; the decimal point and the thousands mark are LDResCtrl's
// pointSpr and dotSpr.
//
//   digits->SetNumber(0.2f);      // 0 . 2
//   digits->SetNumber(1234567);   // 1 , 2 3 4 , 5 6 7 at x = 0, 40, ..., 320
//
// `digit` is the glyph template (an object with an Image); each glyph is
// shown at its sprite's own size.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {
class Image;
}

class DigitSpr : public engine::Component {
public:
    static constexpr float kStep = 40;  // units between glyph centres

    engine::Template digit;                            // one glyph: an object with an Image
    std::vector<engine::Ref<engine::Image>> digitList;  // the glyphs on show, left to right
    // Layout: the row's middle on x = 0 instead of its first glyph.
    bool centred = false;

    // The decimal text of n (up to 7 significant digits), one glyph per
    // character; characters other than digits and "." get none.
    void SetNumber(float n);
    // n in decimal with a thousands mark before every group of three digits
    // counted from the right; a negative n shows nothing.
    void SetNumber(int n);
    void ClearDigitList();

    // The sprite of each glyph on show.
    std::vector<std::string> Sprites() const;

private:
    void AddGlyph(const std::string& sprite);
    void Place();
};
