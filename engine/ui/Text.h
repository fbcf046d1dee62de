// A line or block of text drawn in a RectTransform.
//
//   auto* label = go->AddComponent<Text>();
//   label->text = "x3";
//   label->fontSize = 48;
//   label->alignment = TextAnchor::MiddleCenter;
//   label->bestFit = true;     // shrinks (down to minFontSize) until it fits its rectangle
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Color outlineColor = Color::clear();  // clear draws no outline
    // Drawn smaller than fontSize, but not below minFontSize, when the
    // wrapped text would not fit its rectangle.
    bool bestFit = false;
    int minFontSize = 16;  // canvas units
};

}  // namespace engine
