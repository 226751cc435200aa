#pragma once
// A grid of equal cells: places the active children of this rect in cells of
// cellSize from its top-left corner (after the padding), filling rows left to
// right (axis Horizontal, the default) or columns top to bottom (Vertical).
// constraintCount fixes the cells per row (per column when Vertical); 0 fits
// as many as the rect's width (height) holds. Children are sized to the cell.
// `spacing` is the gap between columns, rowSpacing the gap between rows.
// A ContentSizeFitter on the same object grows the rect to the rows needed.
// For long lists that scroll, RecyclingGrid keeps only the visible cells.
//
// Template fields: "cellSize" [w, h], "spacing" (a number or [x, y]),
// "padding", "constraintCount", "startAxis" (Horizontal | Vertical).

#include "engine/ui/LayoutFit.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    float rowSpacing = 0;
    int constraintCount = 0;

    GridLayoutGroup() { controlChildSize = true; }
    // Cells across the fill axis for the current rect (at least 1).
    int CellsPerLine() const;
    Vector2 PreferredSize() const override;
    void PlaceChildren() override;

private:
    int ActiveChildren() const;
};

}  // namespace Engine
