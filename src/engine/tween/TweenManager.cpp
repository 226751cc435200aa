#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace Engine {

TweenManager& TweenManager::Get() {
    static TweenManager s_manager;
    Runtime& rt = Runtime::Current();
    if (s_manager._runtime != &rt || !s_manager._connection.connected()) s_manager.Bind(rt);
    return s_manager;
}

void TweenManager::Bind(Runtime& runtime) {
    // Tweens of an earlier runtime animate objects that are gone with it.
    _running.clear();
    _added.clear();
    _running.reserve(128);
    _added.reserve(64);
    _runtime = &runtime;
    _connection.Disconnect();
    _connection = runtime.Hook(FrameHook::Tweens).Connect([this] { Tick(); });
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    _added.push_back(std::move(tween));
}

void TweenManager::Tick() {
    if (!_added.empty()) {
        _running.insert(_running.end(), _added.begin(), _added.end());
        _added.clear();
    }
    _ticking = true;
    const double scaled = Time::deltaTime;
    const double unscaled = Time::unscaledDeltaTime;
    // Index walk: callbacks may add tweens (to _added) but never touch _running.
    for (std::size_t i = 0; i < _running.size(); ++i) {
        Tween& t = *_running[i];
        if (t._nested || !t.IsActive()) continue;
        t.Goto(t._position + (t._unscaled ? unscaled : scaled));
    }
    _ticking = false;
    std::erase_if(_running,
                  [](const std::shared_ptr<Tween>& t) { return t->_nested || !t->IsActive(); });
}

int TweenManager::Kill(const Object& target, bool complete) {
    int n = 0;
    // Completing runs callbacks, which may add or kill tweens: walk a copy of
    // the matches, checked again when their turn comes. A Kill from such a
    // callback takes its own list.
    std::vector<std::shared_ptr<Tween>> nested;
    const bool outermost = !_killing;
    std::vector<std::shared_ptr<Tween>>& work = outermost ? _killWork : nested;
    _killing = true;
    auto match = [&](const std::shared_ptr<Tween>& t) {
        return !t->_nested && t->IsActive() && t->Animates(target);
    };
    for (const auto& t : _running)
        if (match(t)) work.push_back(t);
    for (const auto& t : _added)
        if (match(t)) work.push_back(t);
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!match(work[i])) continue;
        work[i]->Kill(complete);
        ++n;
    }
    work.clear();
    if (outermost) _killing = false;
    if (!_ticking) {
        auto ended = [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); };
        std::erase_if(_running, ended);
        std::erase_if(_added, ended);
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    std::vector<std::shared_ptr<Tween>> work(_running);
    work.insert(work.end(), _added.begin(), _added.end());
    for (auto& t : work) {
        if (t->_nested || !t->IsActive()) continue;
        t->Kill(complete);
        ++n;
    }
    if (!_ticking) {
        _running.clear();
        std::erase_if(_added, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
    }
    return n;
}

bool TweenManager::IsTweening(const Object& target) const {
    auto match = [&](const std::shared_ptr<Tween>& t) {
        return !t->_nested && t->IsActive() && t->TargetsAlive() && t->Animates(target);
    };
    return std::any_of(_running.begin(), _running.end(), match) ||
           std::any_of(_added.begin(), _added.end(), match);
}

int TweenManager::ActiveCount() const {
    auto active = [](const std::shared_ptr<Tween>& t) {
        return !t->_nested && t->IsActive() && t->TargetsAlive();
    };
    return static_cast<int>(std::count_if(_running.begin(), _running.end(), active) +
                            std::count_if(_added.begin(), _added.end(), active));
}

}  // namespace Engine
