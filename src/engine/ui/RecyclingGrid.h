#pragma once
// A long list or grid in a scroll view that keeps alive only the cells in
// view plus `marginLines` lines on each side: `count` cells are laid out in
// lines of `columns` cells (rows when the view scrolls vertically, columns
// when horizontally) inside the ScrollRect's content, which it sizes to hold
// them all. Cells that scroll out are deactivated and reused for the cells
// that scroll in; each cell that comes into view is handed to the provider
// with its index. Live cells are children of the content named by their
// index ("0", "1", …); spare ones are inactive and named "free".
//
// Cells are clones of `cellPrototype` (an object of the same template,
// usually inactive, cloned with Instantiate) or instances of the template
// at `cellTemplate`. Without a provider the first Text of a cell shows its
// index (test panels and placeholders). A Button whose target is this
// component jumps to the index of its id.
//
//   grid->SetProvider([this](GameObject& cell, int index) { FillCell(cell, index); });
//   grid->SetCount(static_cast<int>(cats.size()));
//   grid->JumpTo(selected);
//
// A provider may set the cell's Button id to the index (its target cloned
// from the prototype stays the panel), so one OnButtonClickEvent serves
// every cell; listeners added to a cell's onClick would pile up on reuse.
//
// The cells follow the content in the same frame as it moves (through the
// scroll view's onValueChanged) and after layout changes (LateUpdate).
// Steady frames, and scrolling once every line has been seen, create
// nothing. Template fields: "scrollRect" (path; default this object's),
// "cellPrototype" (path), "cellTemplate" (resource path), "count",
// "columns", "cellSize", "spacing" [x, y], "padding", "marginLines".

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"
#include "engine/ui/IButtonClickHandler.h"
#include "engine/ui/LayoutFit.h"

namespace Engine {

class RectTransform;
class ScrollRect;

class RecyclingGrid : public Component, public IButtonClickHandler {
public:
    using Provider = std::function<void(GameObject& cell, int index)>;

    Handle<ScrollRect> scrollRect;
    Handle<GameObject> cellPrototype;
    std::string cellTemplate;
    int columns = 1;  // cells across the scrolling direction
    Vector2 cellSize{100, 100};
    Vector2 spacing;  // between columns (x) and between rows (y)
    Padding padding;
    int marginLines = 1;
    // Cells at wake-up (the template's "count"); later changes go through SetCount.
    int initialCount = 0;

    // Called for every cell that comes into view, and by RefreshCells.
    void SetProvider(Provider provider);
    int count() const { return _count; }
    // Sets the number of cells; every live cell is handed out anew.
    void SetCount(int count);
    // Hands every live cell to the provider again (the data behind it changed).
    void RefreshCells();
    // Scrolls at once so that the line of cell `index` (clamped) starts the
    // view, as far as the ends allow; the cell is live when this returns.
    void JumpTo(int index);
    // The same over `seconds` of real time (eased); a drag cancels it.
    void ScrollTo(int index, float seconds = 0.3f);
    // The live cell showing `index`; null when it is not alive.
    GameObject* CellAt(int index) const;
    int liveCount() const { return static_cast<int>(_live.size()); }
    // First and last live index; -1 when none.
    int firstLive() const { return _live.empty() ? -1 : _live.front().index; }
    int lastLive() const { return _live.empty() ? -1 : _live.back().index; }
    // Top-left corner of cell `index` from the content's top-left (x right, y down).
    Vector2 CellOffset(int index) const;

    void OnButtonClickEvent(int id) override { JumpTo(id); }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Live {
        int index;
        Handle<GameObject> cell;
    };
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    bool Vertical() const;
    int Lines() const;
    // Indices that should be live now; false when there is no view.
    bool WantedRange(int& first, int& last) const;
    void UpdateCells(bool force = false);
    void SizeContent();
    GameObject* Acquire();
    void Release(GameObject& cell);
    void Place(GameObject& cell, int index);
    void Provide(GameObject& cell, int index);
    Vector2 ContentPositionFor(int index) const;

    Provider _provider;
    int _count = 0;
    bool _countSet = false;
    bool _updating = false;
    std::vector<Live> _live;  // ordered by index
    std::vector<Live> _work;  // reused while updating
    std::vector<Handle<GameObject>> _free;
    ScopedConnection _scrolled;
    // A running ScrollTo.
    bool _animating = false;
    Vector2 _animFrom, _animTo;
    float _animTime = 0, _animDuration = 0;
};

}  // namespace Engine
