// Preloaded into the game binary by bench_steady_alloc: counts every malloc,
// calloc, realloc and aligned allocation of the process (operator new goes
// through malloc) and writes the total to $NIMBRA_MALLOC_COUNT_FILE at exit.
// With $NIMBRA_MALLOC_TRACE_FILE set it also counts allocations per call
// stack and writes one line per stack at exit ("count module+offset ..."),
// so two runs of different lengths can be compared stack by stack
// (bench/preload/alloc_diff.py) to find what a steady frame allocates.

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
std::atomic<unsigned long long> g_count{0};

// Stack tracing: a fixed open-addressed table, so tracing never allocates.
constexpr int kDepth = 24;
constexpr std::size_t kSlots = 1 << 15;
struct Slot {
    std::uint64_t hash;
    unsigned long long count;
    int depth;
    void* frames[kDepth];
};
Slot g_slots[kSlots];
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
int g_tracing = -1;  // unknown until the first allocation
__attribute__((tls_model("initial-exec"))) thread_local bool t_inside = false;

bool Tracing() {
    if (g_tracing < 0) g_tracing = std::getenv("NIMBRA_MALLOC_TRACE_FILE") ? 1 : 0;
    return g_tracing == 1;
}

void Record() {
    if (t_inside || !Tracing()) return;
    t_inside = true;  // backtrace itself may allocate the first time
    void* frames[kDepth + 2];
    int n = backtrace(frames, kDepth + 2);
    // Skip Record and the allocation function itself.
    void** stack = frames + 2;
    int depth = n > 2 ? n - 2 : 0;
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) {
        hash ^= reinterpret_cast<std::uintptr_t>(stack[i]);
        hash *= 1099511628211ull;
    }
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        Slot& slot = g_slots[(hash + probe) & (kSlots - 1)];
        if (slot.count == 0) {
            slot.hash = hash;
            slot.depth = depth;
            for (int i = 0; i < depth; ++i) slot.frames[i] = stack[i];
        } else if (slot.hash != hash) {
            continue;
        }
        ++slot.count;
        break;
    }
    g_lock.clear(std::memory_order_release);
    t_inside = false;
}

void Count() {
    g_count.fetch_add(1, std::memory_order_relaxed);
    Record();
}

void DumpTrace() {
    const char* path = std::getenv("NIMBRA_MALLOC_TRACE_FILE");
    if (!path) return;
    t_inside = true;
    std::FILE* f = std::fopen(path, "w");
    if (!f) return;
    for (const Slot& slot : g_slots) {
        if (slot.count == 0) continue;
        std::fprintf(f, "%llu", slot.count);
        for (int i = 0; i < slot.depth; ++i) {
            Dl_info info{};
            if (dladdr(slot.frames[i], &info) && info.dli_fname) {
                // One before the return address, so the line is the call's own.
                auto offset = reinterpret_cast<std::uintptr_t>(slot.frames[i]) -
                              reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
                std::fprintf(f, " %s+0x%lx", info.dli_fname, static_cast<unsigned long>(offset));
            } else {
                std::fprintf(f, " ?+%p", slot.frames[i]);
            }
        }
        std::fprintf(f, "\n");
    }
    std::fclose(f);
}

struct Report {
    ~Report() {
        if (const char* path = std::getenv("NIMBRA_MALLOC_COUNT_FILE")) {
            if (std::FILE* f = std::fopen(path, "w")) {
                std::fprintf(f, "%llu\n", g_count.load());
                std::fclose(f);
            }
        }
        DumpTrace();
    }
} g_report;
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
