// Fits a UI rectangle to the screen's safe area (the part no notch or bar
// covers; the whole window on the desktop): ApplySafeArea sets its anchors
// to the safe area's horizontal span and everything from the bottom of the
// screen to the top of the safe area. It logs the safe area when it wakes.
// Nothing calls ApplySafeArea by itself; UI bindings may.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

class SafeAreaHelper2 : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;  // the rectangle it fits; its own when unset

    void Awake() override;
    void ApplySafeArea();
};
