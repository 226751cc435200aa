/*
 * Numbers event types from 0 in order of request and turns a type's mangled name into readable
 * text.
 */
#include "core/EventType.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace Nimbra {

std::size_t EventType::NextIndex() {
    static std::atomic<std::size_t> s_next{0};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

std::string EventType::Name() const {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free releases it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(_info->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(_info->name());
}

}  // namespace Nimbra
