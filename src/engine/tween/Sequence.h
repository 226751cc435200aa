#pragma once
// A tween made of tweens placed on one timeline: appended one after another,
// joined to start with the last appended one, inserted at a time, with
// intervals and callbacks between. A sequence owns what is put into it; the
// tweens must not have started and may be in one sequence only. Its own ease
// (linear by default) bends the sequence's time. Made by Tweens::Sequence().

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence final : public Tween {
public:
    Sequence() { SetEaseDefault(Ease::Linear); }

    bool Animates(const Object& target) const override;

protected:
    void Startup() override;
    void Apply(float t, double loopTime) override;
    bool TargetsAlive() const override;

private:
    friend class SequenceHandle;

    struct Child {
        std::shared_ptr<Tween> tween;
        double at = 0;  // start on the sequence's timeline
        double end = 0;
    };
    // Adds `tween` at `at`; false (logged) when it cannot be nested.
    bool Insert(double at, const std::shared_ptr<Tween>& tween, const char* operation);
    void Grow(double end);
    // Moves every child to `time` of the timeline; false once the sequence was killed.
    bool GotoChildren(double time);

    std::vector<Child> _children;
    double _lastAppendAt = 0;  // where a Join starts
    double _end = 0;           // end of the timeline so far
    double _applied = 0;       // timeline time shown last
};

// TweenHandle of a sequence with the operations that build it. Each returns
// the handle for chaining; a call on an ended or started sequence is refused (logged).
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Sequence> s)
        : TweenHandle(std::weak_ptr<Tween>(s)), _seq(std::move(s)) {}

    // At the end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    // Starting with the last appended (or inserted) tween.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `seconds` from the sequence's start.
    SequenceHandle& Insert(float seconds, const TweenHandle& tween);
    // An empty stretch of `seconds` at the end.
    SequenceHandle& AppendInterval(float seconds);
    // Calls `fn` when the timeline reaches its current end / `seconds`.
    SequenceHandle& AppendCallback(std::function<void()> fn);
    SequenceHandle& InsertCallback(float seconds, std::function<void()> fn);

private:
    std::weak_ptr<Sequence> _seq;
};

}  // namespace Engine
