#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweeners.h"

namespace Engine {

namespace {
void Refuse(const char* operation, const char* why) {
    Log::Write(LogLevel::Error, fmt::format("Sequence.{} refused: {}", operation, why));
}
}  // namespace

bool Sequence::Holds(const Tween& outer, const Tween& inner) {
    if (outer._kind != Kind::Sequence) return false;
    for (const Child& c : static_cast<const Sequence&>(outer)._children)
        if (c.tween == &inner || Holds(*c.tween, inner)) return true;
    return false;
}

bool Sequence::Animates(const Object& target) const {
    if (Tween::Animates(target)) return true;
    return std::any_of(_children.begin(), _children.end(),
                       [&](const Child& c) { return c.tween->Animates(target); });
}

bool Sequence::ChildrenAlive() const {
    return std::all_of(_children.begin(), _children.end(),
                       [](const Child& c) { return c.tween->TargetsAlive(); });
}

void Sequence::Clear() {
    _children.clear();  // the manager has given them back already
    _lastAppendAt = _end = _applied = 0;
}

void Sequence::Startup() {
    // Walk in order of ends, so that one long step through several tweens
    // calls their completions in the order of the timeline. A stable
    // insertion sort: few children, and no buffer to allocate (as
    // std::stable_sort would).
    for (std::size_t i = 1; i < _children.size(); ++i) {
        Child c = _children[i];
        std::size_t j = i;
        for (; j > 0 && c.end < _children[j - 1].end; --j) _children[j] = _children[j - 1];
        _children[j] = c;
    }
}

void Sequence::Apply(float t, double loopTime) {
    double time = _ease == Ease::Linear ? loopTime : static_cast<double>(t) * _duration;
    // One long step is cut at every start and end it crosses, so that the
    // callbacks come in the order of the timeline.
    double cur = _applied;
    while (cur < time) {
        double next = time;
        for (const Child& c : _children) {
            if (c.at > cur && c.at < next) next = c.at;
            if (c.end > cur && c.end < next) next = c.end;
        }
        if (next >= time) break;
        if (!GotoChildren(next)) return;
        cur = next;
    }
    GotoChildren(time);
    _applied = time;
}

bool Sequence::GotoChildren(double time) {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Child& c = _children[i];
        c.tween->Goto(time - c.at);
        if (!IsActive()) return false;  // killed from a callback
    }
    return true;
}

bool Sequence::Insert(double at, Tween* tween, const char* operation) {
    if (_started || !IsActive()) {
        Refuse(operation, "the sequence has already started or ended; build it before it plays");
        return false;
    }
    if (!tween || !tween->IsActive()) {
        Refuse(operation, "the tween has ended");
        return false;
    }
    if (tween == this || Holds(*tween, *this)) {
        Refuse(operation, "a sequence cannot contain itself");
        return false;
    }
    if (tween->_nested || tween->_started) {
        Refuse(operation, "the tween is already in a sequence or has started; make a new one");
        return false;
    }
    double total = tween->TotalDuration();
    if (!std::isfinite(total)) {
        Refuse(operation, "a tween with endless loops cannot be nested");
        return false;
    }
    tween->_nested = true;
    ++s_ends;  // off the manager's lists at its next sweep
    double start = at > 0 ? at : 0;
    _children.push_back({tween, start, start + total});
    _lastAppendAt = start;
    Grow(start + total);
    return true;
}

void Sequence::Grow(double end) {
    _end = std::max(_end, end);
    _duration = static_cast<float>(_end);
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (Sequence* s = seq()) s->Insert(s->_end, tween.get(), "Append");
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (Sequence* s = seq()) {
        double at = s->_lastAppendAt;
        s->Insert(at, tween.get(), "Join");
        s->_lastAppendAt = at;
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& tween) {
    if (Sequence* s = seq()) s->Insert(seconds, tween.get(), "Insert");
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    Sequence* s = seq();
    if (!s) return *this;
    if (s->HasStarted() || !s->IsActive()) {
        Refuse("AppendInterval", "the sequence has already started or ended");
        return *this;
    }
    if (seconds > 0) s->Grow(s->_end + seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback fn) {
    if (Sequence* s = seq()) InsertCallback(static_cast<float>(s->_end), std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float seconds, TweenCallback fn) {
    TweenManager& manager = TweenManager::Instance();
    Sequence* s = seq();
    if (!s) return *this;
    CallbackTween& step = manager.Take<CallbackTween>();
    TweenHandle(&step).OnComplete(std::move(fn));
    double lastAppend = s->_lastAppendAt;
    // Refused (the sequence has started or ended): nobody holds the step.
    if (!s->Insert(seconds, &step, "InsertCallback")) manager.Release(step);
    s->_lastAppendAt = lastAppend;  // a callback is not something to join
    return *this;
}

}  // namespace Engine
