#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace Engine {

namespace {
// A zero-length tween that only calls back: the steps of AppendCallback.
class CallbackTween final : public Tween {
protected:
    void Apply(float, double) override {}
};

void Refuse(const char* operation, const char* why) {
    Log::Write(LogLevel::Error, fmt::format("Sequence.{} refused: {}", operation, why));
}
}  // namespace

bool Sequence::Animates(const Object& target) const {
    if (Tween::Animates(target)) return true;
    return std::any_of(_children.begin(), _children.end(),
                       [&](const Child& c) { return c.tween->Animates(target); });
}

bool Sequence::TargetsAlive() const {
    if (!Tween::TargetsAlive()) return false;
    return std::all_of(_children.begin(), _children.end(),
                       [](const Child& c) { return c.tween->TargetsAlive(); });
}

void Sequence::Startup() {
    // Walk in order of ends, so that one long step through several tweens
    // calls their completions in the order of the timeline.
    std::stable_sort(_children.begin(), _children.end(),
                     [](const Child& a, const Child& b) { return a.end < b.end; });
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

bool Sequence::Insert(double at, const std::shared_ptr<Tween>& tween, const char* operation) {
    if (_started || !IsActive()) {
        Refuse(operation, "the sequence has already started or ended; build it before it plays");
        return false;
    }
    if (!tween || !tween->IsActive()) {
        Refuse(operation, "the tween has ended");
        return false;
    }
    if (tween.get() == this) {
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
    if (auto s = _seq.lock()) s->Insert(s->_end, tween.lock(), "Append");
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto s = _seq.lock()) {
        double at = s->_lastAppendAt;
        s->Insert(at, tween.lock(), "Join");
        s->_lastAppendAt = at;
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& tween) {
    if (auto s = _seq.lock()) s->Insert(seconds, tween.lock(), "Insert");
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    auto s = _seq.lock();
    if (!s) return *this;
    if (s->HasStarted() || !s->IsActive()) {
        Refuse("AppendInterval", "the sequence has already started or ended");
        return *this;
    }
    if (seconds > 0) s->Grow(s->_end + seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (auto s = _seq.lock()) InsertCallback(static_cast<float>(s->_end), std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float seconds, std::function<void()> fn) {
    auto s = _seq.lock();
    if (!s) return *this;
    auto step = std::make_shared<CallbackTween>();
    TweenHandle(step).OnComplete(std::move(fn));
    double lastAppend = s->_lastAppendAt;
    s->Insert(seconds, step, "InsertCallback");
    s->_lastAppendAt = lastAppend;  // a callback is not something to join
    return *this;
}

}  // namespace Engine
