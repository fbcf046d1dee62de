// The root of a UI tree. Its object's RectTransform covers the whole screen in
// reference units (1080 x 1920 portrait by default, scaled with the screen,
// matching width and height by `matchWidthOrHeight`). UI world positions are
// canvas units: (0, 0) is the lower-left corner of the screen.
//
//   GameObject* hud = GameObject::Create("HUD");
//   hud->AddComponent<Canvas>()->sortingOrder = 10;
//   // children carry RectTransform, Image, Text, Button...
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;             // higher draws on top and is hit first
    // Its graphics cover the whole screen (a start-up cover): the window's
    // first frame draws only the topmost such canvas and what lies above it,
    // so the window opens on it at once; later frames draw everything.
    bool opaque = false;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in its own units (the reference size adapted to the aspect).
    Vector2 size() const;
    // A screen pixel (origin lower-left) in canvas units.
    Vector2 ScreenToCanvas(Vector2 screenPixel) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // Fits the root to the screen and lays out every RectTransform below.
    void Layout();

    void Awake() override;
    void LateUpdate() override { Layout(); }
};

}  // namespace engine
