#pragma once
// A tween made of tweens placed on one timeline: appended one after another,
// joined to start with the last appended one, inserted at a time, with
// intervals and callbacks between. A sequence owns what is put into it (the
// manager gives its tweens back to their pools with it); the tweens must not
// have started and may be in one sequence only. Its own ease (linear by
// default) bends the sequence's time. Made by Tweens::Sequence().

#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence final : public Tween {
public:
    Sequence() : Tween(Kind::Sequence) { SetEaseDefault(Ease::Linear); }

    bool Animates(const Object& target) const override;

protected:
    void Startup() override;
    void Apply(float t, double loopTime) override;
    bool ChildrenAlive() const override;
    void Clear() override;

private:
    friend class SequenceHandle;
    friend class TweenManager;

    struct Child {
        Tween* tween;   // owned: given back to its pool with the sequence
        double at = 0;  // start on the sequence's timeline
        double end = 0;
    };
    // Adds `tween` at `at`; false (logged) when it cannot be nested.
    bool Insert(double at, Tween* tween, const char* operation);
    void Grow(double end);
    // True when `inner` is somewhere inside `outer` (a sequence in a sequence …).
    static bool Holds(const Tween& outer, const Tween& inner);
    // Moves every child to `time` of the timeline; false once the sequence was killed.
    bool GotoChildren(double time);

    std::vector<Child> _children;  // kept, with its storage, across reuses
    double _lastAppendAt = 0;      // where a Join starts
    double _end = 0;               // end of the timeline so far
    double _applied = 0;           // timeline time shown last
};

// TweenHandle of a sequence with the operations that build it. Each returns
// the handle for chaining; a call on an ended or started sequence is refused (logged).
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence* s) : TweenHandle(s) {}

    // At the end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    // Starting with the last appended (or inserted) tween.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `seconds` from the sequence's start.
    SequenceHandle& Insert(float seconds, const TweenHandle& tween);
    // An empty stretch of `seconds` at the end.
    SequenceHandle& AppendInterval(float seconds);
    // Calls `fn` when the timeline reaches its current end / `seconds`.
    SequenceHandle& AppendCallback(TweenCallback fn);
    SequenceHandle& InsertCallback(float seconds, TweenCallback fn);

private:
    // The sequence while it exists (the handle was made from one).
    Sequence* seq() const { return static_cast<Sequence*>(get()); }
};

}  // namespace Engine
