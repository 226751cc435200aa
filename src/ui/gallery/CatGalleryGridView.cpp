#include "ui/gallery/CatGalleryGridView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "ui/gallery/CatGalleryGridCell.h"

namespace Nimbra {

std::string CatGalleryGridView::CellName(std::int32_t catId) {
    // Short enough for the string's own buffer: renaming a reused cell allocates nothing.
    char name[16];
    const int n = std::snprintf(name, sizeof name, "Cat%d", static_cast<int>(catId));
    return std::string(name, static_cast<std::size_t>(std::max(0, std::min(n, 15))));
}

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
    if (columns < 1) {
        KLog::E(kTag, "columns must be at least 1; columns=" + std::to_string(columns));
        columns = 1;
    }
}

void CatGalleryGridView::UpdateContents(const std::vector<const CatTableDataItem*>& items) {
    _items.assign(items.begin(), items.end());
    ApplyContentSize();
    Relayout(true);
}

int CatGalleryGridView::IndexOfCat(std::int32_t catId) const {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i] && _items[i]->Id == catId) return static_cast<int>(i);
    return -1;
}

std::vector<CatGalleryGridCell*> CatGalleryGridView::LiveCells() const {
    std::vector<std::pair<int, CatGalleryGridCell*>> live;
    for (const Slot& s : _slots)
        if (s.index >= 0 && s.cell) live.emplace_back(s.index, s.cell.Get());
    std::sort(live.begin(), live.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CatGalleryGridCell*> out;
    for (auto& [index, cell] : live) out.push_back(cell);
    return out;
}

float CatGalleryGridView::ContentHeight() const {
    const int rows = (static_cast<int>(_items.size()) + columns - 1) / columns;
    if (rows == 0) return padding.x + padding.y;
    return padding.x + padding.y + rows * cellSize.y + (rows - 1) * spacing.y;
}

float CatGalleryGridView::ViewportHeight() const {
    Engine::RectTransform* rt = gameObject().rectTransform();
    return rt ? rt->rect().height : 0.0f;
}

float CatGalleryGridView::OffsetForIndex(int index) const {
    if (_items.empty()) return 0.0f;
    index = std::clamp(index, 0, static_cast<int>(_items.size()) - 1);
    const int row = index / columns;
    const float center = padding.x + row * (cellSize.y + spacing.y) + cellSize.y / 2;
    const float maxOffset = std::max(0.0f, ContentHeight() - ViewportHeight());
    return std::clamp(center - ViewportHeight() / 2, 0.0f, maxOffset);
}

void CatGalleryGridView::ScrollTo(int index, float duration, Engine::Ease ease) {
    Engine::RectTransform* rt = content.Get();
    if (!rt) return;
    Engine::Tweens::Kill(*rt, false);
    const float offset = OffsetForIndex(index);
    if (duration <= 0) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, offset});
        Relayout(false);
        return;
    }
    Engine::Tweens::AnchorPosY(*rt, offset, duration).SetEase(ease);
}

void CatGalleryGridView::JumpTo(int index) {
    ScrollTo(index, 0, Engine::Ease::Linear);
}

void CatGalleryGridView::ApplyContentSize() {
    Engine::RectTransform* rt = content.Get();
    if (!rt) return;
    rt->SetSizeWithCurrentAnchors(1, ContentHeight());
}

void CatGalleryGridView::LateUpdate() {
    Relayout(false);
}

void CatGalleryGridView::Relayout(bool force) {
    Engine::RectTransform* rt = content.Get();
    if (!rt) return;
    const int count = static_cast<int>(_items.size());
    const int rows = (count + columns - 1) / columns;
    const float pitch = cellSize.y + spacing.y;
    const float offset = rt->anchoredPosition().y;
    int first = static_cast<int>(std::floor((offset - padding.x) / pitch)) - margin;
    int last =
        static_cast<int>(std::floor((offset + ViewportHeight() - padding.x) / pitch)) + margin;
    first = std::max(first, 0);
    last = std::min(last, rows - 1);
    if (!force && first == _firstRow && last == _lastRow) return;
    _firstRow = first;
    _lastRow = last;
    const int begin = first * columns;
    const int end = std::min(count, (last + 1) * columns);

    // Park the cells whose item left the rows in view.
    for (Slot& s : _slots) {
        if (s.index >= 0 && (s.index < begin || s.index >= end)) {
            s.index = -1;
            if (CatGalleryGridCell* cell = s.cell.Get()) cell->gameObject().SetActive(false);
        }
    }
    for (int i = begin; i < end; ++i) {
        Slot* shown = nullptr;
        for (Slot& s : _slots)
            if (s.index == i) shown = &s;
        if (shown) {
            if (force && shown->cell && _items[i]) shown->cell->UpdateContent(*_items[i]);
            continue;
        }
        Slot* free = nullptr;
        for (Slot& s : _slots)
            if (s.index < 0 && s.cell) {
                free = &s;
                break;
            }
        if (!free) {
            CatGalleryGridCell* made = MakeCell();
            if (!made) return;  // logged; the rows stay as they are
            _slots.push_back({made, -1});
            free = &_slots.back();
        }
        free->index = i;
        CatGalleryGridCell* cell = free->cell.Get();
        Engine::GameObject& o = cell->gameObject();
        // Named after the cat, so scripts and the guide can find a cell by path.
        if (_items[i]) o.SetName(CellName(_items[i]->Id));
        o.SetActive(true);
        Place(*cell, i);
        if (_items[i]) cell->UpdateContent(*_items[i]);
    }
}

CatGalleryGridCell* CatGalleryGridView::MakeCell() {
    if (_cellTemplateFailed) return nullptr;
    Engine::GameObject* parent = content ? &content->gameObject() : &gameObject();
    Engine::GameObject* o = Engine::Instantiate(cellTemplate, parent);
    CatGalleryGridCell* cell = o ? o->GetComponent<CatGalleryGridCell>() : nullptr;
    if (!cell) {
        KLog::E(kTag, "cannot make a cell; cellTemplate=" + cellTemplate);
        if (o) Engine::Destroy(o);
        _cellTemplateFailed = true;
        return nullptr;
    }
    cell->SetGrid(this);
    return cell;
}

void CatGalleryGridView::Place(CatGalleryGridCell& cell, int index) const {
    Engine::RectTransform* rt = cell.gameObject().rectTransform();
    if (!rt) return;
    const int row = index / columns;
    const int col = index % columns;
    const float rowWidth = columns * cellSize.x + (columns - 1) * spacing.x;
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(cellSize);
    rt->SetAnchoredPosition({-rowWidth / 2 + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                             -(padding.x + row * (cellSize.y + spacing.y) + cellSize.y / 2)});
}

void CatGalleryGridView::Register() {
    Engine::ComponentRegistry::Register<CatGalleryGridView>("CatGalleryGridView")
        .Field("cellTemplate", &CatGalleryGridView::cellTemplate)
        .Field("content", &CatGalleryGridView::content)
        .Field("columns", &CatGalleryGridView::columns)
        .Field("cellSize", &CatGalleryGridView::cellSize)
        .Field("spacing", &CatGalleryGridView::spacing)
        .Field("padding", &CatGalleryGridView::padding)
        .Field("margin", &CatGalleryGridView::margin);
}

}  // namespace Nimbra
