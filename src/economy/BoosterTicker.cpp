#include "economy/BoosterTicker.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

namespace Nimbra {

namespace {

// At least two digits, the sign in front ("-01" before the first report).
std::string TwoDigits(std::int32_t v) {
    return fmt::format("{}{:02}", v < 0 ? "-" : "", std::abs(v));
}

}  // namespace

std::string BoosterTicker::LeftTime() const {
    return TwoDigits(M) + ":" + TwoDigits(S);
}

void BoosterTicker::OnMMSSChange(const void* owner, Listener listener) {
    if (!listener) return;
    OffMMSSChange(owner);
    auto& list = _notifying ? _joining : _listeners;
    list.push_back(Entry{owner, std::move(listener), true});
}

void BoosterTicker::OffMMSSChange(const void* owner) {
    // Only marked here: the listener may be the one running right now.
    auto drop = [owner](Entry& e) {
        if (e.owner == owner) e.active = false;
    };
    std::for_each(_listeners.begin(), _listeners.end(), drop);
    std::for_each(_joining.begin(), _joining.end(), drop);
    if (!_notifying) std::erase_if(_listeners, [](const Entry& e) { return !e.active; });
}

void BoosterTicker::Update(float dt) {
    if (!(Timer > 0)) return;
    Timer -= dt;
    bool changed = false;
    if (Timer >= 0) {
        const auto s = static_cast<std::int32_t>(Timer);
        changed = s / 60 != M || s % 60 != S;
        M = s / 60;
        S = s % 60;
    }
    // Running out is reported once, with the last minutes and seconds kept.
    // A countdown that lands on 0 exactly has run out too: it is off from now
    // on and this is its last update, so it is reported here.
    if (changed || Timer <= 0) Notify();
}

void BoosterTicker::Notify() {
    // A listener may leave (marked inactive) or join (kept aside) while the
    // walk goes on; nothing in the walked list moves until it ends. A nested
    // notification (a listener updating the ticker) walks the same list.
    const bool outer = !_notifying;
    _notifying = true;
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        if (_listeners[i].active) _listeners[i].listener();
    }
    if (!outer) return;
    _notifying = false;
    std::erase_if(_listeners, [](const Entry& e) { return !e.active; });
    for (auto& e : _joining) {
        if (e.active) _listeners.push_back(std::move(e));
    }
    _joining.clear();
}

}  // namespace Nimbra
