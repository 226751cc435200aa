/*
 * Shows cat records by stacking cells made from a template in one column, from the top edge
 * downwards. UpdateItems fills cells from the front of _cells and counts them in _shown; cells
 * past that count are hidden but kept for a longer list later. Cells returns the same front part.
 */
#include "ui/gallery/CatSpecialGalleryScrollView.h"

#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "ui/gallery/CatSpecialGalleryScrollViewCell.h"

namespace Nimbra {

void CatSpecialGalleryScrollView::UpdateItems(const std::vector<const CatTableDataItem*>& items) {
    // Without a content rect the cells become children of this object, and the resize at the end
    // is skipped.
    Engine::GameObject* parent = content ? &content->gameObject() : &gameObject();
    _shown = 0;
    for (const CatTableDataItem* td : items) {
        // A null record leaves no gap, since _shown does not advance for it.
        if (!td) continue;
        if (_shown == _cells.size()) {
            Engine::GameObject* o = Engine::Instantiate(cellTemplate, parent);
            auto* cell = o ? o->GetComponent<CatSpecialGalleryScrollViewCell>() : nullptr;
            if (!cell) {
                KLog::E(kTag, "cannot make a cell; cellTemplate=" + cellTemplate);
                // The useless instance is removed again. The break leaves _shown at the cells
                // filled so far, so these still get a matching content height.
                if (o) Engine::Destroy(o);
                break;
            }
            _cells.emplace_back(cell);
        }
        CatSpecialGalleryScrollViewCell* cell = _cells[_shown].Get();
        if (!cell) break;
        cell->gameObject().SetActive(true);
        if (Engine::RectTransform* rt = cell->gameObject().rectTransform()) {
            // Anchors and pivot all sit at the top middle, so the offset runs from the content's
            // top to the cell's top. With a cell size of 100 the third cell (_shown is 2) lies at
            // -200.
            rt->SetAnchorMin({0.5f, 1});
            rt->SetAnchorMax({0.5f, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetAnchoredPosition({0, -static_cast<float>(_shown) * _cellSize});
        }
        cell->UpdateContent(*td);
        ++_shown;
    }
    for (std::size_t i = _shown; i < _cells.size(); ++i)
        if (auto* cell = _cells[i].Get()) cell->gameObject().SetActive(false);
    // Axis 1 is the vertical one: three cells of 100 make the content 300 high.
    if (Engine::RectTransform* rt = content.Get())
        rt->SetSizeWithCurrentAnchors(1, static_cast<float>(_shown) * _cellSize);
}

std::vector<CatSpecialGalleryScrollViewCell*> CatSpecialGalleryScrollView::Cells() const {
    std::vector<CatSpecialGalleryScrollViewCell*> out;
    for (std::size_t i = 0; i < _shown && i < _cells.size(); ++i)
        if (auto* cell = _cells[i].Get()) out.push_back(cell);
    return out;
}

void CatSpecialGalleryScrollView::Register() {
    Engine::ComponentRegistry::Register<CatSpecialGalleryScrollView>("CatSpecialGalleryScrollView")
        .Field("cellTemplate", &CatSpecialGalleryScrollView::cellTemplate)
        .Field("content", &CatSpecialGalleryScrollView::content)
        .Field("cellSize", &CatSpecialGalleryScrollView::_cellSize);
}

}  // namespace Nimbra
