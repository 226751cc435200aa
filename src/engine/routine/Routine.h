#pragma once
// Routines: C++20 coroutines that run across frames on a component.
//
//   Engine::Routine Blink(Image* img) {
//       co_await Engine::Seconds{0.5};          // game time
//       co_await Engine::RealSeconds{1};        // real time, ignores timeScale
//       co_await Engine::Until{[&] { return ready; }};
//       co_await Engine::NextFrame{};
//       co_await OtherRoutine();                // runs it on the same owner, resumes when it ends
//   }
//   RoutineHandle h = component->StartRoutine(Blink(img));
//
// A routine starts at once and runs to its first co_await inside StartRoutine.
// It is resumed in the routines phase of a later frame (after Update). It ends
// when it returns, when stopped, or when its owner is destroyed or its object
// deactivated; its frame is destroyed then (locals' destructors run). An
// exception escaping a routine is logged and ends it. Waiting costs no
// allocation per frame. Main thread only.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

class AsyncOperation;

// Wait until the next frame's routines phase.
struct NextFrame {};
// Wait this many seconds of game time (frozen while timeScale is 0).
struct Seconds {
    double seconds = 0;
};
// Wait this many seconds of unscaled (real) time.
struct RealSeconds {
    double seconds = 0;
};
// Wait until the predicate is true; it is checked once a frame (and at once).
template <class F>
struct Until {
    F predicate;
};
template <class F>
Until(F) -> Until<F>;

// Names one started routine; stays valid (IsRunning() false) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}
    std::uint64_t id() const { return _id; }
    // True while the routine has not ended or been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return _id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t _id = 0;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, Frame, GameTime, RealTime, Predicate, Routine };

struct RoutinePromiseBase {
    WaitKind wait = WaitKind::None;
    double until = 0;
    bool (*predicate)(void*) = nullptr;
    void* predicateContext = nullptr;
    std::uint64_t waitOn = 0;
    std::uint64_t id = 0;
};

}  // namespace detail

// The return type of a routine function. Move-only; a Routine that is never
// started destroys its frame unrun.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _h(std::exchange(other._h, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // For the scheduler: give up the frame.
    Handle Release() { return std::exchange(_h, {}); }
    bool valid() const { return static_cast<bool>(_h); }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

namespace detail {
// Starts `child` on the same owner as the routine with promise `parent`;
// returns its id (0 when it already ended).
std::uint64_t StartChildRoutine(RoutinePromiseBase& parent, Routine&& child);
bool IsRoutineRunning(std::uint64_t id);
double GameTimeNow();
double RealTimeNow();
bool AsyncOperationDone(const AsyncOperation& op);
void LogRoutineException();
// Routine frames come from free lists by size (RoutineFrames.cpp), so a
// routine started again and again allocates nothing once warm.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

// Waits for another routine to end (checked at once, then once a frame).
struct RoutineWaiter {
    RoutinePromiseBase* promise;
    std::uint64_t routineId;
    bool await_ready() { return !IsRoutineRunning(routineId); }
    void await_suspend(std::coroutine_handle<>) {
        promise->wait = WaitKind::Routine;
        promise->waitOn = routineId;
    }
    void await_resume() {}
};
}  // namespace detail

struct Routine::promise_type : detail::RoutinePromiseBase {
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        detail::FreeRoutineFrame(frame, size);
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::LogRoutineException(); }

    auto await_transform(NextFrame) {
        wait = detail::WaitKind::Frame;
        return std::suspend_always{};
    }
    auto await_transform(Seconds s) {
        wait = detail::WaitKind::GameTime;
        until = detail::GameTimeNow() + s.seconds;
        return std::suspend_always{};
    }
    auto await_transform(RealSeconds s) {
        wait = detail::WaitKind::RealTime;
        until = detail::RealTimeNow() + s.seconds;
        return std::suspend_always{};
    }
    template <class F>
    auto await_transform(Until<F> u) {
        struct Awaiter {
            F predicate;
            promise_type* promise;
            bool await_ready() { return static_cast<bool>(predicate()); }
            void await_suspend(std::coroutine_handle<>) {
                promise->wait = detail::WaitKind::Predicate;
                promise->predicate = [](void* ctx) {
                    return static_cast<bool>((*static_cast<F*>(ctx))());
                };
                promise->predicateContext = &predicate;
            }
            void await_resume() {}
        };
        return Awaiter{std::move(u.predicate), this};
    }
    detail::RoutineWaiter await_transform(RoutineHandle other) { return {this, other.id()}; }
    detail::RoutineWaiter await_transform(Routine&& child) {
        return {this, detail::StartChildRoutine(*this, std::move(child))};
    }
    // Waits until the operation is done (checked at once, then once a frame).
    auto await_transform(const std::shared_ptr<AsyncOperation>& op) {
        AsyncOperation* raw = op.get();
        return await_transform(
            Until{[op, raw] { return !raw || detail::AsyncOperationDone(*raw); }});
    }
};

}  // namespace Engine
