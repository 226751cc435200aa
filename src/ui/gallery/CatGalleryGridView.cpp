/*
 * Feeds a recycling grid from a list of cat records and moves its scroll view. Awake installs
 * Provide as the grid's callback; UpdateContents stores the list and makes the grid ask again, and
 * Provide then gives the cell its link to this view and the record at that index. Selection goes
 * through the context, whose listeners decide what to redraw. Scrolling works out an offset from
 * the index and either jumps or tweens to it. Only pointers are kept, so the records must stay
 * alive while they are listed.
 */
#include "ui/gallery/CatGalleryGridView.h"

#include <algorithm>

#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "ui/gallery/CatGalleryGridCell.h"

namespace Nimbra {

Engine::Connection CatGalleryGridView::RegisterSelectedCatChangeEvent(
    std::function<void(std::int32_t)> callback) {
    return _context.OnSelectedCatChange.Connect(std::move(callback));
}

void CatGalleryGridView::UnregisterSelectedCatChangeEvent(Engine::Connection& connection) {
    connection.Disconnect();
}

void CatGalleryGridView::SelectCat(std::int32_t catId) {
    _context.SetSelectedCatId(catId);
}

void CatGalleryGridView::Awake() {
    if (!grid) grid = GetComponent<Engine::RecyclingGrid>();
    if (!scrollRect) scrollRect = GetComponent<Engine::ScrollRect>();
    Engine::RecyclingGrid* g = grid.Get();
    if (!g || !scrollRect) {
        KLog::E(kTag, "Awake; the grid view needs a RecyclingGrid and a ScrollRect");
        return;
    }
    g->SetProvider([this](Engine::GameObject& cell, int index) { Provide(cell, index); });
}

void CatGalleryGridView::Provide(Engine::GameObject& cell, int index) {
    auto* c = cell.GetComponent<CatGalleryGridCell>();
    if (!c) {
        // The flag limits the log to one line per view, since a wrong cell template would fail
        // again for other cells.
        if (!std::exchange(_reportedBadCell, true))
            KLog::E(kTag, "Provide; the cell has no CatGalleryGridCell; cell=" + cell.name());
        return;
    }
    // The link comes before the record because UpdateContent reads the selected id through it.
    c->SetGrid(this);
    if (index >= 0 && index < static_cast<int>(_items.size()) && _items[index])
        c->UpdateContent(*_items[index]);
}

void CatGalleryGridView::UpdateContents(const std::vector<const CatTableDataItem*>& items) {
    _items.assign(items.begin(), items.end());
    Engine::RecyclingGrid* g = grid.Get();
    if (!g) return;
    const int count = static_cast<int>(_items.size());
    // An equal count, say 40 before and after, says nothing about the records or the selection, so
    // the live cells are refilled even then.
    if (g->count() != count)
        g->SetCount(count);
    else
        g->RefreshCells();
}

int CatGalleryGridView::IndexOfCat(std::int32_t catId) const {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i] && _items[i]->Id == catId) return static_cast<int>(i);
    return -1;
}

std::vector<CatGalleryGridCell*> CatGalleryGridView::LiveCells() const {
    std::vector<CatGalleryGridCell*> out;
    const Engine::RecyclingGrid* g = grid.Get();
    if (!g || g->firstLive() < 0) return out;
    for (int i = g->firstLive(); i <= g->lastLive(); ++i)
        if (Engine::GameObject* cell = g->CellAt(i))
            if (auto* c = cell->GetComponent<CatGalleryGridCell>()) out.push_back(c);
    return out;
}

std::size_t CatGalleryGridView::CellObjectCount() const {
    const Engine::ScrollRect* s = scrollRect.Get();
    const Engine::RectTransform* content = s ? s->content.Get() : nullptr;
    return content ? static_cast<std::size_t>(content->gameObject().childCount()) : 0;
}

float CatGalleryGridView::ContentHeight() const {
    const Engine::ScrollRect* s = scrollRect.Get();
    const Engine::RectTransform* content = s ? s->content.Get() : nullptr;
    return content ? content->rect().height : 0.0f;
}

float CatGalleryGridView::ViewportHeight() const {
    const Engine::ScrollRect* s = scrollRect.Get();
    const Engine::RectTransform* view = s ? s->viewRect() : nullptr;
    return view ? view->rect().height : 0.0f;
}

float CatGalleryGridView::OffsetForIndex(int index) const {
    const Engine::RecyclingGrid* g = grid.Get();
    const Engine::ScrollRect* s = scrollRect.Get();
    const Engine::RectTransform* content = s ? s->content.Get() : nullptr;
    if (!g || !content || _items.empty()) return 0.0f;
    index = std::clamp(index, 0, static_cast<int>(_items.size()) - 1);
    // With a cell offset of 600, a cell height of 200 and a viewport of 1000, the centre is 700
    // and the wanted position 200. Index 0 at offset 0 gives 100 - 500 = -400, which
    // ClampedPosition brings back to the top, 0.
    const float center = g->CellOffset(index).y + g->cellSize.y / 2;
    const Engine::Vector2 wanted{content->anchoredPosition().x, center - ViewportHeight() / 2};
    return s->ClampedPosition(wanted).y;
}

void CatGalleryGridView::ScrollTo(int index, float duration, Engine::Ease ease) {
    Engine::ScrollRect* s = scrollRect.Get();
    Engine::RectTransform* content = s ? s->content.Get() : nullptr;
    if (!content) return;
    // A tween still running on this content would keep writing positions against the new move, and
    // leftover scroll movement would carry it off the target. SetTarget below is what ties a tween
    // to the content so that this call can find it.
    Engine::Tweens::Kill(*content, false);
    s->StopMovement();
    const float x = content->anchoredPosition().x;
    const float to = OffsetForIndex(index);
    if (duration <= 0) {
        s->MoveContentTo({x, to});
        return;
    }
    // The view may go before the tween ends: reach it through a handle.
    Engine::Handle<Engine::ScrollRect> view = s;
    Engine::Tweens::To(
        [view] { return view && view->content ? view->content->anchoredPosition().y : 0.0f; },
        [view, x](float y) {
            // Values are dropped while the user drags, so the tween does not pull the content from
            // under the finger.
            if (view && !view->dragging()) view->MoveContentTo({x, y});
        },
        to, duration)
        .SetTarget(content)
        .SetEase(ease);
}

void CatGalleryGridView::JumpTo(int index) {
    ScrollTo(index, 0, Engine::Ease::Linear);
}

void CatGalleryGridView::Register() {
    Engine::ComponentRegistry::Register<CatGalleryGridView>("CatGalleryGridView")
        .Field("grid", &CatGalleryGridView::grid)
        .Field("scrollRect", &CatGalleryGridView::scrollRect);
}

}  // namespace Nimbra
