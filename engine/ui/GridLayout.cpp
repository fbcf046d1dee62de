#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::Rebuild() {
    const int columns = std::max(1, constraintCount);
    int index = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        int col = index % columns, row = index / columns;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        rt->SetAnchoredPosition({paddingLeft + col * (cellSize.x + spacing.x) + cellSize.x * rt->pivot.x,
                                 -(paddingTop + row * (cellSize.y + spacing.y) + cellSize.y * (1 - rt->pivot.y))});
        ++index;
    }
    // A rectangle stretched by its anchors keeps the height they give it.
    auto* own = GetComponent<RectTransform>();
    if (fitHeight && own && own->anchorMin.y == own->anchorMax.y) {
        int rows = (index + columns - 1) / columns;
        own->sizeDelta.y = paddingTop + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    }
}

}  // namespace engine
