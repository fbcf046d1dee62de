/*
 * Turns the safe area from pixels into anchors, which are fractions of the parent rectangle.
 */
#include "ui/SafeAreaHelper2.h"

#include "common/Log.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void SafeAreaHelper2::Awake() {
    if (!panel) panel = GetComponent<engine::RectTransform>();
    const engine::Rect safe = engine::Screen::safeArea();
    Log::print("safe positon =", safe.x, ",", safe.y);
    Log::print("safe size = ", safe.width, ",", safe.height);
}

void SafeAreaHelper2::ApplySafeArea() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (!panel || w <= 0 || h <= 0) return;
    const engine::Rect safe = engine::Screen::safeArea();
    // On a 1000 x 2000 screen with a safe area from y = 100 and 1800 high, the top anchor is 1900
    // / 2000 = 0.95, while the bottom stays at 0.
    panel->anchorMin = {safe.x / w, 0};
    panel->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}
