// Lays out the active children of its object in a grid of equal cells, row
// by row from the top-left, `constraintCount` cells to a row. Children are
// re-placed every frame (and on Rebuild), so adding or hiding one reflows the
// grid; the object's own height grows to fit the rows. With centreRows each
// row is centred across the object's width instead of starting at its left.
//
//   auto* grid = list->AddComponent<GridLayout>();
//   grid->cellSize = {300, 400};
//   grid->spacing = {20, 20};
//   grid->constraintCount = 3;
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GridLayout : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int constraintCount = 1;  // cells per row
    float paddingLeft = 0, paddingTop = 0;
    bool fitHeight = true;    // grow the object's height to hold every row
    bool centreRows = false;  // each row centred across the width (paddingLeft then unused)

    void Rebuild();
    void LateUpdate() override { Rebuild(); }
};

}  // namespace engine
