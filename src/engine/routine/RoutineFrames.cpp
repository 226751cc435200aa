// Recycles routine frames: a frame given back goes onto a free list of its
// size class and the next routine of that size takes it, so the routines a
// game starts over and over (a delayed effect per coin or per level-up)
// allocate nothing once warm. Routines are main thread only, and so are these
// lists. Sanitizer builds allocate every frame afresh, so a use after free
// is still caught.
#include <cstddef>
#include <new>

#include "engine/routine/Routine.h"

namespace Engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

constexpr std::size_t kStep = 64;     // size classes 64, 128, ... bytes
constexpr std::size_t kClasses = 16;  // larger frames are not kept

struct FreeFrame {
    FreeFrame* next;
};
// Kept in a global (reachable), so frames still listed at exit are no leak.
FreeFrame* g_free[kClasses] = {};

std::size_t SizeClass(std::size_t size) {
    return (size + kStep - 1) / kStep;  // 1-based; 0 only for an empty frame
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = SizeClass(size);
    if (!kRecycle || c == 0 || c > kClasses) return ::operator new(size);
    if (FreeFrame* frame = g_free[c - 1]) {
        g_free[c - 1] = frame->next;
        return frame;
    }
    return ::operator new(c* kStep);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = SizeClass(size);
    if (!kRecycle || c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* listed = static_cast<FreeFrame*>(frame);
    listed->next = g_free[c - 1];
    g_free[c - 1] = listed;
}

}  // namespace Engine::detail
