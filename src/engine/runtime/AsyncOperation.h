#pragma once
// Something that completes on a later frame: an async resource load, a scene
// load, a package download. Shared between the Runtime (which advances it in
// the loads phase) and whoever waits on it; a routine may `co_await` it.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Signal.h"

namespace Engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return _done; }
    // 0..1; 1 once done.
    float progress() const { return _done ? 1.0f : _progress; }
    // Empty on success; the reason when it failed (it is still done).
    const std::string& error() const { return _error; }
    bool failed() const { return !_error.empty(); }
    // Raised once, when done.
    Signal<AsyncOperation&>& completed() { return _completed; }

    // Called by the Runtime once a frame from the frame after it was added
    // until done; the default finishes at the first call.
    virtual void Advance() { Finish(); }

    std::uint64_t startFrame = 0;

protected:
    void SetProgress(float p) { _progress = p; }
    void Fail(std::string reason) {
        _error = std::move(reason);
        Finish();
    }
    // Runs the work that completes it (override) then marks it done.
    virtual void Complete() {}
    void Finish() {
        if (_done) return;
        if (_error.empty()) Complete();
        _done = true;
        _completed.Emit(*this);
    }

private:
    bool _done = false;
    float _progress = 0;
    std::string _error;
    Signal<AsyncOperation&> _completed;
};

}  // namespace Engine
