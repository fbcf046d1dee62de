// Grows a background's height by the screen's larger inset (the bottom or
// the top strip outside the safe area), scaled by kInsetScale, so the
// backdrop reaches under a notch. Nothing calls ApplySafeArea by itself; UI
// bindings may.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

class SafeBGAreaHelper : public engine::Component {
public:
    static constexpr float kInsetScale = 2.22f;

    engine::Ref<engine::RectTransform> panel;  // the rectangle it sizes; its own when unset

    void Awake() override;
    void ApplySafeArea();
};
