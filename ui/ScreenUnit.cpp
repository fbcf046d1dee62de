#include "ui/ScreenUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

float ScreenUnit::AdaptedFieldOfView(float fieldOfView, int width, int height) {
    if (width <= 0 || height <= 0) return fieldOfView;
    const float h = static_cast<float>(height), w = static_cast<float>(width);
    const float n = std::round(referenceHeight / h * w);
    const float adapted = n / referenceWidth * fieldOfView;
    return h / w < referenceAspect ? adapted : std::max(adapted, minFieldOfView);
}

void ScreenUnit::Start() {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->fieldOfView = AdaptedFieldOfView(camera->fieldOfView, engine::Screen::width(), engine::Screen::height());
}
