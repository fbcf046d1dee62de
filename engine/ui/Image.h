// A sprite drawn in a RectTransform, tinted by color.
//
//   auto* img = go->AddComponent<Image>();
//   img->sprite = "btn_wall";
//   img->SetNativeSize();      // size of the sprite in the registry
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    std::string sprite;  // name in engine::Sprites; empty draws a plain rectangle
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // Filled: the part shown, 0..1, left to right
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixel size; false when unknown.
    bool SetNativeSize();
};

}  // namespace engine
