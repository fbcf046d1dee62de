/*
 * Places the active children that have a RectTransform in equal cells, overwriting their anchors,
 * size and position on each rebuild.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::Rebuild() {
    // At least one column, since the count divides the index below.
    const int columns = std::max(1, constraintCount);
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) cells.push_back(rt);
    }
    auto* own = GetComponent<RectTransform>();
    const int count = static_cast<int>(cells.size());
    for (int index = 0; index < count; ++index) {
        RectTransform* rt = cells[static_cast<size_t>(index)];
        int col = index % columns, row = index / columns;
        float left = paddingLeft;
        if (centreRows && own) {
            // The last row may be short: 5 cells in 3 columns leave 2, which at 100 wide with 20
            // spacing take 220, so a 500-wide object starts them at 140.
            const int inRow = std::min(columns, count - row * columns);
            const float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
            left = (own->size().x - rowWidth) / 2;
        }
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        // Anchored to the top-left corner, so y runs negative downwards; the pivot terms turn the
        // cell's corner into its pivot. In row 1, with height 100, spacing 20, no padding and a
        // centred pivot, y is -(120 + 50) = -170.
        rt->SetAnchoredPosition({left + col * (cellSize.x + spacing.x) + cellSize.x * rt->pivot.x,
                                 -(paddingTop + row * (cellSize.y + spacing.y) + cellSize.y * (1 - rt->pivot.y))});
    }
    const int index = count;
    // A rectangle stretched by its anchors keeps the height they give it.
    if (fitHeight && own && own->anchorMin.y == own->anchorMax.y) {
        // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows. With no cells the height is just
        // paddingTop.
        int rows = (index + columns - 1) / columns;
        own->sizeDelta.y = paddingTop + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    }
}

}  // namespace engine
