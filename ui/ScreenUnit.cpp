#include "ui/ScreenUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {
constexpr float kWidestFieldOfView = 170;  // degrees; a fit never asks for more
}

float ScreenUnit::AdaptedFieldOfView(float fieldOfView, int width, int height) {
    if (width <= 0 || height <= 0) return fieldOfView;
    const float h = static_cast<float>(height), w = static_cast<float>(width);
    const float n = std::round(referenceHeight / h * w);
    const float adapted = n / referenceWidth * fieldOfView;
    return h / w < referenceAspect ? adapted : std::max(adapted, minFieldOfView);
}

float ScreenUnit::FieldOfViewToShow(const engine::Camera& camera, const std::vector<engine::Vector3>& points,
                                    engine::Rect clear, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const float w = static_cast<float>(width), h = static_cast<float>(height), aspect = w / h;
    // The clear area in normalised device coordinates: [left, right] x [bottom, top], around 0.
    const float left = 2 * clear.xMin() / w - 1, right = 2 * clear.xMax() / w - 1;
    const float bottom = 2 * clear.yMin() / h - 1, top = 2 * clear.yMax() / h - 1;
    if (!(left < 0 && right > 0 && bottom < 0 && top > 0)) return 0;
    const engine::Matrix4x4 view = camera.worldToCameraMatrix();
    // A point at (x, y) in view space, depth d, lands at x / (d t aspect), y / (d t)
    // with t the tangent of half the field of view: the least t that keeps it inside.
    float t = 0;
    for (const engine::Vector3& p : points) {
        const engine::Vector3 v = view.MultiplyPoint(p);
        const float d = -v.z;
        if (d <= 0) continue;
        t = std::max(t, v.x / (d * aspect * (v.x > 0 ? right : left)));
        t = std::max(t, v.y / (d * (v.y > 0 ? top : bottom)));
    }
    if (t <= 0) return 0;
    return std::min(kWidestFieldOfView, 2 * std::atan(t) * engine::Mathf::Rad2Deg);
}

void ScreenUnit::Start() {
    if (auto* camera = GetComponent<engine::Camera>()) baseFieldOfView_ = camera->fieldOfView;
    Adapt();
}

void ScreenUnit::Update() {
    if (engine::Screen::width() != adaptedWidth_ || engine::Screen::height() != adaptedHeight_) Adapt();
}

void ScreenUnit::Adapt() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    adaptedWidth_ = width;
    adaptedHeight_ = height;
    float fieldOfView = AdaptedFieldOfView(baseFieldOfView_, width, height);
    if (!keepInView.empty()) {
        const float scale = hud ? hud->scaleFactor() : 1.0f;  // pixels per canvas unit
        const engine::Rect clear{sideMargin * scale, hudBottom * scale,
                                 static_cast<float>(width) - 2 * sideMargin * scale,
                                 static_cast<float>(height) - (hudTop + hudBottom) * scale};
        fieldOfView = std::max(fieldOfView, FieldOfViewToShow(*camera, keepInView, clear, width, height));
    }
    camera->fieldOfView = fieldOfView;
}
