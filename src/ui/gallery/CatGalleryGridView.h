#pragma once
// The gallery's grid of cats: rows of `columns` cells over a list of cat
// records, inside a viewport (this object's rect) whose content rect is
// scrolled by a scroll rect. Only the rows that meet the viewport (plus one
// row above and below) have cells; a cell that leaves is parked and handed
// the next row that comes in, so scrolling builds nothing once every parked
// cell exists. Holds the selection shared by the cells
// (CatGalleryGridViewContext). Used by CatGalleryUI; cells call back through
// Context().
//
// Cells are named "Cat{id}" after the cat they show.
//
// Template fields: "cellTemplate" (resource path of the cell), "content"
// (path of the scrolled content rect, anchored at the top), "columns",
// "cellSize", "spacing", "padding" (top, bottom) and "margin" (rows kept
// beyond each edge).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Signal.h"
#include "engine/tween/Ease.h"
#include "tables/CatTableDataItem.h"
#include "ui/gallery/CatGalleryGridViewContext.h"

namespace Nimbra {

class CatGalleryGridCell;

class CatGalleryGridView : public Engine::Component {
public:
    static constexpr const char* kTag = "[CatGalleryGridView]";

    std::string cellTemplate = "UIs/Cat/CatGalleryGridCell";
    Engine::Handle<Engine::RectTransform> content;
    int columns = 4;
    Engine::Vector2 cellSize{220, 280};
    Engine::Vector2 spacing{20, 20};
    Engine::Vector2 padding{10, 10};  // top, bottom
    int margin = 1;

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
    // (clamped to the content), over `duration` seconds or at once.
    void ScrollTo(int index, float duration, Engine::Ease ease);
    void JumpTo(int index);

    std::size_t ItemCount() const { return _items.size(); }
    // Index in the list of the record with this id; -1 when absent.
    int IndexOfCat(std::int32_t catId) const;
    // The cells that show a record now, by item index.
    std::vector<CatGalleryGridCell*> LiveCells() const;
    // Cell objects made so far (live and parked).
    std::size_t CellObjectCount() const { return _slots.size(); }
    // The scroll offset that puts the row of `index` in the middle.
    float OffsetForIndex(int index) const;
    float ContentHeight() const;
    float ViewportHeight() const;
    // Name of the cell object that shows a cat: "Cat" + id.
    static std::string CellName(std::int32_t catId);

    static void Register();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Slot {
        Engine::Handle<CatGalleryGridCell> cell;
        int index = -1;  // item shown; -1 when parked
    };

    void ApplyContentSize();
    // Hands cells to the rows in view; `force` updates cells that keep their row.
    void Relayout(bool force);
    CatGalleryGridCell* MakeCell();
    void Place(CatGalleryGridCell& cell, int index) const;

    CatGalleryGridViewContext _context;
    std::vector<const CatTableDataItem*> _items;
    std::vector<Slot> _slots;
    int _firstRow = 0;
    int _lastRow = -1;
    bool _cellTemplateFailed = false;
};

}  // namespace Nimbra
