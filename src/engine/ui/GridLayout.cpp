/*
 * Computes a grid's cells per line, its preferred size and the position of its active children.
 * CellsPerLine feeds both sizing and placement, so the two agree on where lines break. Inactive
 * children and those without a RectTransform take no cell.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace Engine {

int GridLayoutGroup::ActiveChildren() const {
    int n = 0;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        const GameObject* child = gameObject().GetChild(i);
        if (child->activeSelf() && child->rectTransform()) ++n;
    }
    return n;
}

int GridLayoutGroup::CellsPerLine() const {
    if (constraintCount > 0) return constraintCount;
    const RectTransform* self = gameObject().rectTransform();
    if (!self) return 1;
    Rect r = self->rect();
    bool rows = axis == Axis::Horizontal;
    float room =
        rows ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
    float cell = rows ? cellSize.x : cellSize.y;
    float gap = rows ? spacing : rowSpacing;
    if (cell + gap <= 0) return 1;
    // A line of n cells has n - 1 gaps, so one gap is added to the room before dividing. Room 320,
    // cell 100 and gap 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((room + gap) / (cell + gap))));
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = ActiveChildren();
    int across = CellsPerLine();
    // Rounds up, so 7 children at 3 across need 9 / 3 = 3 lines.
    int lines = (n + across - 1) / across;
    int cols = axis == Axis::Horizontal ? std::min(n, across) : lines;
    int rows = axis == Axis::Horizontal ? lines : std::min(n, across);
    auto extent = [](int count, float cell, float gap) {
        return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap
                         : 0;
    };
    return {padding.left + padding.right + extent(cols, cellSize.x, spacing),
            padding.top + padding.bottom + extent(rows, cellSize.y, rowSpacing)};
}

void GridLayoutGroup::PlaceChildren() {
    if (!gameObject().rectTransform()) return;
    int across = CellsPerLine();
    int k = 0;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        RectTransform* rt = child->rectTransform();
        if (!child->activeSelf() || !rt) continue;
        int col = axis == Axis::Horizontal ? k % across : k / across;
        int row = axis == Axis::Horizontal ? k / across : k % across;
        ++k;
        // With both anchors on the parent's top-left corner, the size delta is the child's whole
        // size.
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta(cellSize);
        float x = padding.left + static_cast<float>(col) * (cellSize.x + spacing);
        float y = padding.top + static_cast<float>(row) * (cellSize.y + rowSpacing);
        Vector2 pivot = rt->pivot();
        // The anchored position locates the pivot, and y is negated because it points up while
        // rows go down. A 100 by 100 first cell without padding and with a centred pivot lands at
        // (50, -50).
        rt->SetAnchoredPosition({x + pivot.x * cellSize.x, -(y + (1 - pivot.y) * cellSize.y)});
    }
}

}  // namespace Engine
