/*
 * Ensures that a graphic has a rectangle, both on waking and whenever one is asked for.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() { rectTransform(); }

}  // namespace engine
