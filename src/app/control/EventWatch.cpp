/*
 * Compares two snapshots of the game and records each difference as a named JSON event. Look takes
 * the new snapshot, and Add stamps events with its time. Events wait in a queue until Take empties
 * it, while a running total keeps positions valid for SeenSince.
 */
#include "app/control/EventWatch.h"

#include <algorithm>
#include <cmath>

#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra::App {
namespace {

using nlohmann::json;

bool Has(const std::vector<CatView>& pool, int index) {
    return std::any_of(pool.begin(), pool.end(),
                       [index](const CatView& c) { return c.index == index; });
}

bool Has(const std::vector<std::string>& panels, const std::string& panel) {
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

bool Affordable(const GameView& v) {
    return v.loaded && v.fish >= v.waitingCatPrice && static_cast<int>(v.pool.size()) < v.slots;
}

}  // namespace

EventWatch::EventWatch() : _last(Observe()) {
    // Affordability and the newest tip are remembered apart from the snapshot, so both need a
    // starting value, or the first Look would report what was already there.
    _affordable = Affordable(_last);
    const auto& shown = SimpleTipsUI::ShownTips();
    _tipCount = shown.size();
    _lastTip = shown.empty() ? nullptr : &shown.back();
}

// Takes the time from _last, so Look has to swap in the new snapshot before anything is added.
void EventWatch::Add(const char* name, json detail) {
    // Microseconds are plenty, and spare the reader the float noise of the sum.
    detail["t"] = std::round(_last.gameTime * 1e6) / 1e6;
    detail["event"] = name;
    _events.push_back(std::move(detail));
    _names.emplace_back(name);
}

void EventWatch::Look() {
    GameView now = Observe();
    std::swap(now, _last);  // `now` holds the previous look, `_last` this one
    const GameView& before = now;
    const GameView& after = _last;
    for (const CatView& c : after.pool)
        if (!Has(before.pool, c.index)) Add("cat", {{"index", c.index}, {"id", c.id}});
    for (const CatView& c : before.pool)
        if (!Has(after.pool, c.index)) Add("gone", {{"index", c.index}, {"id", c.id}});
    // Before loading the levels hold their defaults; without this test the load itself would look
    // like a rise.
    if (before.loaded && after.catLevel > before.catLevel)
        Add("level", {{"level", after.catLevel}});
    if (before.loaded && after.catteryLevel > before.catteryLevel)
        Add("cattery", {{"level", after.catteryLevel}});
    for (const std::string& p : after.panels)
        if (!Has(before.panels, p)) Add("open", {{"panel", p}});
    for (const std::string& p : before.panels)
        if (!Has(after.panels, p)) Add("close", {{"panel", p}});
    if (after.luckyCatClickable && !before.luckyCatClickable) Add("lucky", json::object());
    const bool affordable = Affordable(after);
    // Fires on the change from false to true; a new price while it stays affordable adds nothing.
    if (affordable && !_affordable) Add("affordable", {{"price", after.waitingCatPrice}});
    _affordable = affordable;
    if (after.autoMerge.on != before.autoMerge.on)
        Add("booster", {{"booster", "automerge"}, {"on", after.autoMerge.on}});
    if (after.multipleOutput.on != before.multipleOutput.on)
        Add("booster", {{"booster", "output"}, {"on", after.multipleOutput.on}});
    LookAtTips();
}

// The tips shown since the last look: those after the record that was newest then.
void EventWatch::LookAtTips() {
    const auto& shown = SimpleTipsUI::ShownTips();
    const void* newest = shown.empty() ? nullptr : &shown.back();
    if (newest == _lastTip && shown.size() == _tipCount) return;
    // If the remembered record is no longer in the list, every tip in it counts as new. The old
    // pointer is compared, not followed.
    auto from = shown.begin();
    for (auto it = shown.end(); it != shown.begin();) {
        --it;
        if (&*it == _lastTip) {
            from = it + 1;
            break;
        }
    }
    for (auto it = from; it != shown.end(); ++it) Add("tip", {{"text", it->text}});
    _lastTip = newest;
    _tipCount = shown.size();
}

bool EventWatch::SeenSince(std::size_t mark, std::string_view name) const {
    // Marks count from the start, the vector from the first event not taken: with 5 taken, mark 7
    // means index 2, and mark 3 means index 0.
    for (std::size_t i = mark > _taken ? mark - _taken : 0; i < _names.size(); ++i)
        if (name == "any" || _names[i] == name) return true;
    return false;
}

json EventWatch::Take() {
    json out = json::array();
    for (json& e : _events) out.push_back(std::move(e));
    // Must come before the clear, so that count() and marks handed out earlier keep their meaning.
    _taken += _events.size();
    _events.clear();
    _names.clear();
    return out;
}

}  // namespace Nimbra::App
