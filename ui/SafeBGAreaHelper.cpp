/*
 * Sizes a background from the safe area's vertical insets.
 */
#include "ui/SafeBGAreaHelper.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void SafeBGAreaHelper::Awake() {
    if (!panel) panel = GetComponent<engine::RectTransform>();
}

void SafeBGAreaHelper::ApplySafeArea() {
    if (!panel) return;
    const engine::Rect safe = engine::Screen::safeArea();
    const float h = static_cast<float>(engine::Screen::height());
    // With a height of 2000 and a safe area from 50 to 1900, the insets are 50 and 100, giving
    // 2.22 * 100 = 222.
    panel->sizeDelta = {0, kInsetScale * std::max(safe.y, h - (safe.y + safe.height))};
}
