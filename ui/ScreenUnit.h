// Fits the board camera's vertical field of view to the screen's aspect, so
// the board fills the width on tall and wide screens alike.
#pragma once

#include "engine/Component.h"

class ScreenUnit : public engine::Component {
public:
    static constexpr float referenceHeight = 1920;
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceAspect = 1.7777778f;  // 16:9 portrait
    static constexpr float minFieldOfView = 24.5f;        // degrees, for screens taller than 16:9

    // The field of view for a screen of width x height pixels.
    static float AdaptedFieldOfView(float fieldOfView, int width, int height);

    void Start() override;
};
