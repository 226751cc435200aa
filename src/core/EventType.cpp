#include "core/EventType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Nimbra {

std::string EventType::Name() const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(_info->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(_info->name());
}

}  // namespace Nimbra
