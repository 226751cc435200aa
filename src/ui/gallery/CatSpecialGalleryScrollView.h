#pragma once
// The special gallery's list: a recycling grid of one column in a scroll
// view (both on this object) over cat records; each cell that comes into
// view is handed its record. `_cellSize` is the height of a cell (the
// template's "cellSize"; it overrides the grid's). Used by CatSpeicalGalleryUI.
//
// Template fields: "grid" (RecyclingGrid), "scrollRect" (ScrollRect), paths,
// by default the ones on this object; "cellSize".

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/ScrollRect.h"
#include "tables/CatTableDataItem.h"

namespace Nimbra {

class CatSpecialGalleryScrollViewCell;

class CatSpecialGalleryScrollView : public Engine::Component {
public:
    static constexpr const char* kTag = "[CatSpecialGalleryScrollView]";

    Engine::Handle<Engine::RecyclingGrid> grid;
    Engine::Handle<Engine::ScrollRect> scrollRect;
    float _cellSize = 100;

    void UpdateItems(const std::vector<const CatTableDataItem*>& items);
    // The live cells showing a record, in list order.
    std::vector<CatSpecialGalleryScrollViewCell*> Cells() const;

    static void Register();

protected:
    void Awake() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    void Provide(Engine::GameObject& cell, int index);

    std::vector<const CatTableDataItem*> _items;
    bool _reportedBadCell = false;
};

}  // namespace Nimbra
