/*
 * Matches a pool of cell objects to the lines of content that the viewport shows. Scroll signals,
 * LateUpdate and calls that change the count, provider or position lead to UpdateCells, which
 * takes an index range from WantedRange, releases cells outside it and fills the gaps from the
 * free list or by cloning. _live stays sorted by index, and the merge in UpdateCells relies on
 * that. Content must be sized before it is moved, because the scroll view clamps positions against
 * the content's current bounds.
 */
#include "engine/ui/RecyclingGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
constexpr const char* kFreeName = "free";
}

ScrollRect* RecyclingGrid::Scroll() const {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

RectTransform* RecyclingGrid::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

bool RecyclingGrid::Vertical() const {
    ScrollRect* s = Scroll();
    return !s || s->vertical || !s->horizontal;
}

// Rounds up so that a partly filled last line counts: 10 cells in 3 columns give (10 + 2) / 3 = 4
// lines.
int RecyclingGrid::Lines() const {
    int across = std::max(1, columns);
    return (_count + across - 1) / across;
}

Vector2 RecyclingGrid::CellOffset(int index) const {
    int across = std::max(1, columns);
    float line = static_cast<float>(index / across), col = static_cast<float>(index % across);
    Vector2 pitch = cellSize + spacing;
    if (Vertical()) return {padding.left + col * pitch.x, padding.top + line * pitch.y};
    return {padding.left + line * pitch.x, padding.top + col * pitch.y};
}

void RecyclingGrid::Awake() {
    // A SetCount made before wake-up wins over the initial count.
    if (!_countSet) _count = std::max(0, initialCount);
    _live.reserve(64);
    _work.reserve(64);
    _free.reserve(16);
    if (ScrollRect* s = Scroll())
        _scrolled = s->onValueChanged.Connect([this](Vector2) { UpdateCells(); });
    else
        Log::Write(LogLevel::Warning,
                   fmt::format("RecyclingGrid: no ScrollRect; object={}", gameObject().Path()));
}

void RecyclingGrid::OnEnable() {
    SizeContent();
    UpdateCells();
}

void RecyclingGrid::OnDestroy() {
    _scrolled.Disconnect();
}

void RecyclingGrid::SetProvider(Provider provider) {
    _provider = std::move(provider);
    RefreshCells();
}

void RecyclingGrid::SetCount(int count) {
    _countSet = true;
    _count = std::max(0, count);
    SizeContent();
    if (ScrollRect* s = Scroll(); s && s->content)
        s->MoveContentTo(s->content->anchoredPosition());  // within the new ends
    UpdateCells(true);
}

void RecyclingGrid::RefreshCells() {
    UpdateCells(true);
}

void RecyclingGrid::SizeContent() {
    RectTransform* content = Content();
    if (!content) return;
    int lines = Lines();
    bool vertical = Vertical();
    float cell = vertical ? cellSize.y : cellSize.x;
    float gap = vertical ? spacing.y : spacing.x;
    float pad = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    // Gaps lie between lines only: 4 lines of 100 with gap 10 take 430 plus padding. The max keeps
    // an empty list from subtracting a gap.
    float size =
        pad + static_cast<float>(lines) * cell + static_cast<float>(std::max(0, lines - 1)) * gap;
    content->SetSizeWithCurrentAnchors(vertical ? 1 : 0, size);
}

// Takes two opposite corners of the viewport into the content's local space, turns them into
// distances lo and hi from the content's starting edge, and converts those to lines. An empty
// range is first 0 and last -1 whether the result is false or true; UpdateCells reads only the
// range.
bool RecyclingGrid::WantedRange(int& first, int& last) const {
    first = 0;
    last = -1;
    ScrollRect* s = Scroll();
    RectTransform* content = Content();
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!content || !view || _count <= 0) return false;
    Rect vr = view->rect();
    Vector2 a =
        content
            ->InverseTransformPoint(view->TransformPoint(Vector3(Vector2{vr.x, vr.y + vr.height})))
            .xy();
    Vector2 b =
        content
            ->InverseTransformPoint(view->TransformPoint(Vector3(Vector2{vr.x + vr.width, vr.y})))
            .xy();
    Rect cr = content->rect();
    float lo, hi, pad, cell, gap;
    if (Vertical()) {
        float top = cr.y + cr.height;
        lo = top - std::max(a.y, b.y);
        hi = top - std::min(a.y, b.y);
        pad = padding.top;
        cell = cellSize.y;
        gap = spacing.y;
    } else {
        lo = std::min(a.x, b.x) - cr.x;
        hi = std::max(a.x, b.x) - cr.x;
        pad = padding.left;
        cell = cellSize.x;
        gap = spacing.x;
    }
    float pitch = cell + gap;
    if (pitch <= 0 || !std::isfinite(lo) || !std::isfinite(hi)) return false;
    // Converting a float outside int's range is undefined, so the value is limited before the
    // cast.
    auto clampLine = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // Lines that overlap [lo, hi): a line ends after `lo` and starts before `hi`.
    int firstLine = clampLine(std::floor((lo - pad - cell) / pitch) + 1);
    int lastLine = clampLine(std::ceil((hi - pad) / pitch) - 1);
    firstLine = std::max(0, firstLine - std::max(0, marginLines));
    lastLine = std::min(Lines() - 1, lastLine + std::max(0, marginLines));
    if (firstLine > lastLine) return true;  // the view is past every line
    int across = std::max(1, columns);
    first = firstLine * across;
    last = std::min(_count - 1, (lastLine + 1) * across - 1);
    return true;
}

void RecyclingGrid::UpdateCells(bool force) {
    if (_updating) return;  // a provider that scrolls or recounts is applied next frame
    int first = 0, last = -1;
    WantedRange(first, last);
    int wanted = last >= first ? last - first + 1 : 0;
    if (!force && first == firstLive() && last == lastLive() && liveCount() == wanted) return;
    // An empty range has first 0 while firstLive() is -1 without cells, so the test above misses
    // this idle case.
    if (!force && wanted == 0 && _live.empty()) return;
    _updating = true;
    _work.clear();
    // Cells leaving the range are released before the loop below asks for new ones, so the same
    // update can reuse them. A cell whose object is gone is dropped, and its index is filled again
    // if still wanted.
    for (const Live& l : _live) {
        GameObject* cell = l.cell.Get();
        if (!cell) continue;
        if (l.index < first || l.index > last)
            Release(*cell);
        else
            _work.push_back(l);
    }
    _live.clear();
    std::size_t k = 0;
    for (int i = first; i <= last; ++i) {
        // _work and this loop both run in ascending index order, so one cursor finds each
        // survivor; a mismatch means index i has no cell yet.
        if (k < _work.size() && _work[k].index == i) {
            _live.push_back(_work[k++]);
            if (force) {
                Place(*_live.back().cell, i);
                Provide(*_live.back().cell, i);
            }
            continue;
        }
        GameObject* cell = Acquire();
        if (!cell) break;
        cell->SetName(std::to_string(i));
        Place(*cell, i);
        // Listed before Provide runs, so a provider that calls CellAt with this index finds the
        // cell.
        _live.push_back({i, cell});
        Provide(*cell, i);
    }
    _work.clear();
    _updating = false;
}

GameObject* RecyclingGrid::Acquire() {
    while (!_free.empty()) {
        GameObject* cell = _free.back().Get();
        _free.pop_back();
        if (!cell) continue;
        cell->SetActive(true);
        return cell;
    }
    RectTransform* content = Content();
    if (!content) return nullptr;
    GameObject* cell = nullptr;
    if (const GameObject* proto = cellPrototype.Get())
        cell = Instantiate(*proto, &content->gameObject());
    else if (!cellTemplate.empty())
        cell = Instantiate(cellTemplate, &content->gameObject());
    if (!cell) {
        static bool s_reported = false;
        if (!std::exchange(s_reported, true))
            Log::Write(LogLevel::Error,
                       fmt::format("RecyclingGrid: no cell could be made; object={}",
                                   gameObject().Path()));
        return nullptr;
    }
    cell->SetActive(true);
    return cell;
}

void RecyclingGrid::Release(GameObject& cell) {
    cell.SetActive(false);
    cell.SetName(kFreeName);
    _free.push_back(&cell);
}

void RecyclingGrid::Place(GameObject& cell, int index) {
    RectTransform* rt = cell.rectTransform();
    if (!rt) return;
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetSizeDelta(cellSize);
    Vector2 off = CellOffset(index);
    Vector2 pivot = rt->pivot();
    // Turns a y-down offset of the top-left corner into a y-up position of the pivot: offset (110,
    // 220), size 100 x 100 and pivot (0.5, 0.5) give (160, -270).
    rt->SetAnchoredPosition({off.x + pivot.x * cellSize.x, -(off.y + (1 - pivot.y) * cellSize.y)});
}

void RecyclingGrid::Provide(GameObject& cell, int index) {
    if (_provider) {
        _provider(cell, index);
        return;
    }
    if (Text* label = cell.GetComponentInChildren<Text>(true))
        label->SetText(std::to_string(index));
}

GameObject* RecyclingGrid::CellAt(int index) const {
    for (const Live& l : _live)
        if (l.index == index) return l.cell.Get();
    return nullptr;
}

// Measures how far the view's top-left corner is from the content's starting edge and shifts the
// content by the difference to the cell's offset. With the view 250 below the top and the cell at
// 440, a y of 250 becomes 440 at scale 1. The result ignores the ends, so callers clamp it.
Vector2 RecyclingGrid::ContentPositionFor(int index) const {
    ScrollRect* s = Scroll();
    RectTransform* content = Content();
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!content || !view) return {};
    Vector2 now = content->anchoredPosition();
    Rect vr = view->rect();
    Rect cr = content->rect();
    Vector2 corner =
        content
            ->InverseTransformPoint(view->TransformPoint(Vector3(Vector2{vr.x, vr.y + vr.height})))
            .xy();
    // The inner max serves an empty list, since std::clamp needs an upper bound not below the
    // lower one.
    Vector2 off = CellOffset(std::clamp(index, 0, std::max(0, _count - 1)));
    Vector3 scale = content->localScale();
    if (Vertical()) {
        float fromTop = cr.y + cr.height - corner.y;
        return {now.x, now.y + (off.y - fromTop) * scale.y};
    }
    float fromLeft = corner.x - cr.x;
    return {now.x + (fromLeft - off.x) * scale.x, now.y};
}

void RecyclingGrid::JumpTo(int index) {
    ScrollRect* s = Scroll();
    if (!s || !Content()) return;
    _animating = false;
    SizeContent();
    s->MoveContentTo(ContentPositionFor(index));
    // MoveContentTo signals only when the position changed, so the cells are brought up to date
    // here in either case.
    UpdateCells();
}

void RecyclingGrid::ScrollTo(int index, float seconds) {
    ScrollRect* s = Scroll();
    RectTransform* content = Content();
    if (!s || !content) return;
    if (seconds <= 0) return JumpTo(index);
    SizeContent();
    s->StopMovement();
    _animFrom = content->anchoredPosition();
    _animTo = s->ClampedPosition(ContentPositionFor(index));
    _animTime = 0;
    _animDuration = seconds;
    _animating = true;
}

void RecyclingGrid::LateUpdate() {
    SizeContent();
    if (_animating) {
        ScrollRect* s = Scroll();
        if (!s || s->dragging()) {
            _animating = false;
        } else {
            _animTime += Time::unscaledDeltaTime;
            float k = std::min(1.0f, _animTime / _animDuration);
            float eased = 1 - (1 - k) * (1 - k);  // out-quad, as the tweens' default
            // Halfway through the time the content is 0.75 of the way. MoveContentTo also clears
            // the scroll view's velocity, so no glide competes.
            s->MoveContentTo(_animFrom + (_animTo - _animFrom) * eased);
            if (k >= 1) _animating = false;
        }
    }
    UpdateCells();
}

}  // namespace Engine
