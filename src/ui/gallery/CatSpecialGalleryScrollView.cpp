/*
 * Feeds a recycling grid from a list of records: Awake sets the cell height and installs Provide,
 * UpdateItems stores the records and updates the grid, and Provide fills a cell by its index into
 * the stored list.
 */
#include "ui/gallery/CatSpecialGalleryScrollView.h"

#include <utility>

#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "ui/gallery/CatSpecialGalleryScrollViewCell.h"

namespace Nimbra {

void CatSpecialGalleryScrollView::Awake() {
    if (!grid) grid = GetComponent<Engine::RecyclingGrid>();
    if (!scrollRect) scrollRect = GetComponent<Engine::ScrollRect>();
    Engine::RecyclingGrid* g = grid.Get();
    if (!g) {
        KLog::E(kTag, "Awake; the list needs a RecyclingGrid");
        return;
    }
    g->cellSize.y = _cellSize;
    g->SetProvider([this](Engine::GameObject& cell, int index) { Provide(cell, index); });
}

void CatSpecialGalleryScrollView::Provide(Engine::GameObject& cell, int index) {
    auto* c = cell.GetComponent<CatSpecialGalleryScrollViewCell>();
    if (!c) {
        // The exchange returns the earlier flag, so a wrong cell template is logged once and not
        // for every cell that scrolls into view.
        if (!std::exchange(_reportedBadCell, true))
            KLog::E(kTag, "Provide; the cell has no CatSpecialGalleryScrollViewCell");
        return;
    }
    if (index >= 0 && index < static_cast<int>(_items.size()) && _items[index])
        c->UpdateContent(*_items[index]);
}

void CatSpecialGalleryScrollView::UpdateItems(const std::vector<const CatTableDataItem*>& items) {
    // Only the pointers are copied; the records must stay alive until the next call replaces them.
    _items.assign(items.begin(), items.end());
    Engine::RecyclingGrid* g = grid.Get();
    if (!g) return;
    const int count = static_cast<int>(_items.size());
    // A new list of the same length, such as six records in place of six others, leaves the count
    // as it was, so the cells have to be refreshed explicitly.
    if (g->count() != count)
        g->SetCount(count);
    else
        g->RefreshCells();
}

std::vector<CatSpecialGalleryScrollViewCell*> CatSpecialGalleryScrollView::Cells() const {
    std::vector<CatSpecialGalleryScrollViewCell*> out;
    const Engine::RecyclingGrid* g = grid.Get();
    // A negative first index means that no cell is live.
    if (!g || g->firstLive() < 0) return out;
    for (int i = g->firstLive(); i <= g->lastLive(); ++i)
        if (Engine::GameObject* cell = g->CellAt(i))
            if (auto* c = cell->GetComponent<CatSpecialGalleryScrollViewCell>()) out.push_back(c);
    return out;
}

void CatSpecialGalleryScrollView::Register() {
    Engine::ComponentRegistry::Register<CatSpecialGalleryScrollView>("CatSpecialGalleryScrollView")
        .Field("grid", &CatSpecialGalleryScrollView::grid)
        .Field("scrollRect", &CatSpecialGalleryScrollView::scrollRect)
        .Field("cellSize", &CatSpecialGalleryScrollView::_cellSize);
}

}  // namespace Nimbra
