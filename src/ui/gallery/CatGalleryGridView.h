#pragma once
// The gallery's grid of cats over a list of cat records: a recycling grid in
// a scroll view (both on this object) keeps cells only for the rows in view
// plus a margin; this component hands each cell that comes into view its
// record and holds the selection shared by the cells
// (CatGalleryGridViewContext). Live cells are named by their index in the
// list ("0", "1", …). Used by CatGalleryUI; cells call back through Context().
//
// Template fields: "grid" (RecyclingGrid) and "scrollRect" (ScrollRect),
// paths; by default the ones on this object.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/ScrollRect.h"
#include "tables/CatTableDataItem.h"
#include "ui/gallery/CatGalleryGridViewContext.h"

namespace Nimbra {

class CatGalleryGridCell;

class CatGalleryGridView : public Engine::Component {
public:
    static constexpr const char* kTag = "[CatGalleryGridView]";

    Engine::Handle<Engine::RecyclingGrid> grid;
    Engine::Handle<Engine::ScrollRect> scrollRect;

    CatGalleryGridViewContext& Context() { return _context; }
    const CatGalleryGridViewContext& Context() const { return _context; }

    // Joins / leaves the selection notification.
    Engine::Connection RegisterSelectedCatChangeEvent(std::function<void(std::int32_t)> callback);
    void UnregisterSelectedCatChangeEvent(Engine::Connection& connection);
    // Sets the selected id and raises the notification.
    void SelectCat(std::int32_t catId);

    // Shows these records (they belong to the table registry) and refreshes
    // every live cell; the scroll position is kept.
    void UpdateContents(const std::vector<const CatTableDataItem*>& items);
    // Scrolls so that the row of `index` sits in the middle of the viewport
    // (as far as the ends allow), over `duration` seconds or at once.
    void ScrollTo(int index, float duration, Engine::Ease ease);
    void JumpTo(int index);

    std::size_t ItemCount() const { return _items.size(); }
    // Index in the list of the record with this id; -1 when absent.
    int IndexOfCat(std::int32_t catId) const;
    // The cells that show a record now, in list order.
    std::vector<CatGalleryGridCell*> LiveCells() const;
    // Cell objects made so far (live and spare).
    std::size_t CellObjectCount() const;
    // The content position (anchored y, 0 at the top) that puts the row of `index` in the middle.
    float OffsetForIndex(int index) const;
    float ContentHeight() const;
    float ViewportHeight() const;

    static void Register();

protected:
    void Awake() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    void Provide(Engine::GameObject& cell, int index);

    CatGalleryGridViewContext _context;
    std::vector<const CatTableDataItem*> _items;
    bool _reportedBadCell = false;
};

}  // namespace Nimbra
