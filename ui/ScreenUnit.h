// Fits the board camera's vertical field of view to the screen's aspect. The
// aspect rule (AdaptedFieldOfView) decides first; where it would crop what a
// player must see, the view widens just enough: every point of `keepInView`
// (the walls, the ledge, the collect box's whole run) lands inside the screen
// and clear of the HUD's top and bottom bands. It adapts at start and again
// whenever the screen changes size, always from the camera's own field of view.
//
//   auto* unit = camera->gameObject().AddComponent<ScreenUnit>();
//   unit->keepInView = {{0, 0, 3.9f}, {0, 0, -3.9f}};
//   unit->hud = hudCanvas;
//   unit->hudTop = 700;     // canvas units the HUD takes at the top...
//   unit->hudBottom = 350;  // ...and at the bottom
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class ScreenUnit : public engine::Component {
public:
    static constexpr float referenceHeight = 1920;
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceAspect = 1.7777778f;  // 16:9 portrait
    static constexpr float minFieldOfView = 24.5f;        // degrees, for screens taller than 16:9

    std::vector<engine::Vector3> keepInView;  // world points that stay on screen, clear of the HUD
    engine::Ref<engine::Canvas> hud;          // the canvas whose units hudTop and hudBottom are in
    float hudTop = 0, hudBottom = 0;          // the HUD's bands at the top and the bottom, canvas units
    float sideMargin = 0;                     // kept free at the left and right edges, canvas units

    // The field of view for a screen of width x height pixels, by the aspect rule.
    static float AdaptedFieldOfView(float fieldOfView, int width, int height);
    // The least vertical field of view (degrees) at which `camera`, as it
    // stands, shows every point inside `clear` (screen pixels, origin at the
    // lower-left) of a width x height screen; 0 when no point needs any. Points
    // behind the camera are skipped; `clear` must hold the screen's centre.
    static float FieldOfViewToShow(const engine::Camera& camera, const std::vector<engine::Vector3>& points,
                                   engine::Rect clear, int width, int height);

    void Start() override;
    void Update() override;

private:
    void Adapt();

    float baseFieldOfView_ = 0;  // the camera's field of view before any adaptation
    int adaptedWidth_ = 0, adaptedHeight_ = 0;
};
