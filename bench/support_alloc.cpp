/*
 * Replaces the C allocation functions and the global operator new and delete, adding one to a
 * per-thread counter and passing each request on to glibc. Operator new reaches malloc or
 * aligned_alloc here, so it is counted there, once. Frees are not counted. AllocationCount reads
 * the calling thread's counter, so work on other threads does not show in it.
 */
#include "support_alloc.h"

#include <cstdlib>
#include <new>

// glibc's own allocator entry points: the counting malloc below forwards to
// them, so every C allocation (SDL's, the C library's) is counted along with
// operator new.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Initial-exec TLS: no allocation on first use, so malloc may touch it.
thread_local std::uint64_t t_allocations __attribute__((tls_model("initial-exec"))) = 0;
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
    ++t_allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++t_allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    ++t_allocations;
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    ++t_allocations;
    return __libc_memalign(alignment, size);
}
// Failure is told by the return value, and *out is written only on success.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    ++t_allocations;
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

namespace NimbraBench {
std::uint64_t AllocationCount() {
    return t_allocations;
}
}  // namespace NimbraBench

void* operator new(std::size_t size) {
    // Zero becomes one byte, since malloc(0) may return null, which here would mean out of memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t al) {
    // The size is rounded up to a multiple of the alignment: 20 bytes at 16 give (20 + 15) & ~15 =
    // 32.
    if (void* p = std::aligned_alloc(
            static_cast<std::size_t>(al),
            (size + static_cast<std::size_t>(al) - 1) & ~(static_cast<std::size_t>(al) - 1)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
    return operator new(size, al);
}
// Plain and aligned blocks both come from glibc, so its free takes back either.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
