// Something a canvas draws: an Image or a Text. A graphic with raycastTarget
// set takes pointer hits (see EventSystem), which then go to the nearest
// Button or Toggle at or above it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The object's RectTransform, added on first use when missing.
    RectTransform& rectTransform();
    void Awake() override;
};

}  // namespace engine
