/*
 * Holds suspended coroutines in a list and drives them: Start takes over a routine's frame and
 * runs it at once, Tick resumes those whose wait is over, and both go through Resume. Kill marks
 * an entry dead and frees its frame, or leaves that to Resume when the routine is itself on the
 * call stack. _ticking counts the Start and Tick calls in progress, and Compact erases dead
 * entries once it is back at 0. Running routines start children through Runtime::Current().
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint64_t id = ++_nextId;
    // Set before the first resume, because StartChildRoutine finds the owner for a child by its
    // parent's id.
    h.promise().id = id;
    _entries.push_back({id, h, Handle<Component>(&owner)});
    ++_ticking;
    Resume(_entries.size() - 1);
    --_ticking;
    Compact();
    return RoutineHandle(id);
}

bool RoutineScheduler::Resume(std::size_t index) {
    // Entries are never erased while _ticking > 0, so the index stays valid;
    // the vector may grow (and move) during resume(), so re-read it after.
    _entries[index].resuming = true;
    Routine::Handle h = _entries[index].handle;
    // Ready treats None as due, so a suspension that sets no wait of its own is resumed by the
    // next Tick.
    h.promise().wait = detail::WaitKind::None;
    h.resume();
    Entry& e = _entries[index];
    e.resuming = false;
    // dead without done() means the routine was stopped during its own resume and Kill left the
    // frame alone. It is suspended again here, so it can be destroyed.
    if (h.done() || e.dead) {
        e.dead = true;
        if (e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
        _dirty = true;
        return false;
    }
    return true;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const auto& p = e.handle.promise();
    switch (p.wait) {
        case detail::WaitKind::None:
        case detail::WaitKind::Frame:
            return true;
        // Time::time stands still while timeScale is 0, so these waits hold then, whereas RealTime
        // waits still run out.
        case detail::WaitKind::GameTime:
            return Time::time >= p.until;
        case detail::WaitKind::RealTime:
            return Time::realtimeSinceStartup >= p.until;
        case detail::WaitKind::Predicate:
            return p.predicate(p.predicateContext);
        case detail::WaitKind::Routine:
            // A child is appended after its parent, so a Tick checks the parent first: a child
            // that ends in frame 10's Tick lets its parent go on in frame 11.
            return !IsRunning(p.waitOn);
    }
    return true;
}

void RoutineScheduler::Tick() {
    ++_ticking;
    // Routines started during the loop land at index n or beyond. Start has already run them to
    // their first wait, so this Tick leaves them alone.
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (e.dead) continue;
        Component* owner = e.owner.Get();
        // An inactive owner ends the routine for good; activating the object again does not bring
        // it back.
        if (!owner || !owner->gameObject().activeInHierarchy() || owner->IsDestroying()) {
            Kill(e);
            continue;
        }
        if (!Ready(e)) continue;
        Resume(i);
    }
    --_ticking;
    Compact();
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    _dirty = true;
    // A routine being resumed (it stopped itself, or a child stopped it) is
    // destroyed once control is back in the scheduler.
    if (!e.resuming && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Compact() {
    // Erasing shifts entries, which would break the index a Resume or Tick further up the stack
    // still holds.
    if (!_dirty || _ticking > 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.dead && !e.handle; });
    _dirty = false;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    // Ids start at 1, so 0 can stand for a routine that never ran.
    if (id == 0) return false;
    for (const auto& e : _entries)
        if (e.id == id) return !e.dead;
    return false;
}

void RoutineScheduler::Stop(const Component& owner, std::uint64_t id) {
    for (auto& e : _entries)
        if (e.id == id && e.owner.Get() == &owner) Kill(e);
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (_entries.empty()) return;
    // Also sweeps out routines whose owner is gone, whichever component asked.
    for (auto& e : _entries)
        if (!e.dead && (e.owner.Get() == &owner || e.owner.WasDestroyed())) Kill(e);
    Compact();
}

int RoutineScheduler::count() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

Component* RoutineScheduler::OwnerOf(std::uint64_t id) const {
    // A stopped parent that is still executing has no owner here, so it cannot start children.
    for (const auto& e : _entries)
        if (e.id == id && !e.dead) return e.owner.Get();
    return nullptr;
}

// --- the routine API's hooks into the running Runtime ---

bool RoutineHandle::IsRunning() const {
    return Runtime::Current().routines().IsRunning(_id);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_h) _h.destroy();
        _h = std::exchange(other._h, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();
}

namespace detail {

std::uint64_t StartChildRoutine(RoutinePromiseBase& parent, Routine&& child) {
    RoutineScheduler& s = Runtime::Current().routines();
    Component* owner = s.OwnerOf(parent.id);
    if (!owner) {
        Log::Write(LogLevel::Error,
                   "Routine: a child routine has no owner to run on; it is dropped");
        // The local takes the frame and frees it on return. Id 0 counts as not running, so a wait
        // on it is over at once.
        Routine dropped = std::move(child);
        return 0;
    }
    return s.Start(*owner, std::move(child)).id();
}

bool IsRoutineRunning(std::uint64_t id) {
    return Runtime::Current().routines().IsRunning(id);
}
double GameTimeNow() {
    return Time::time;
}
double RealTimeNow() {
    return Time::realtimeSinceStartup;
}
bool AsyncOperationDone(const AsyncOperation& op) {
    return op.isDone();
}

void LogRoutineException() {
    try {
        // Rethrows the exception being handled, so call this only from inside a handler; with none
        // active, throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, fmt::format("Routine ended by an exception: {}", e.what()));
    } catch (...) {
        Log::Write(LogLevel::Error, "Routine ended by an exception");
    }
}

}  // namespace detail

}  // namespace Engine
