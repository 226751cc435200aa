#pragma once
// The link to the host application's bridge class: one call per request with
// an integer type and a JSON text. KivSdkMgr is its only caller; a phone build
// puts the platform's call into the host class behind it, tests a recording host.

#include <cstdint>
#include <string>

namespace Nimbra {

class HostChannel {
public:
    virtual ~HostChannel() = default;
    // Hands one request to the host and returns at once; called on the main thread.
    virtual void Invoke(int32_t type, const std::string& text) = 0;
};

}  // namespace Nimbra
