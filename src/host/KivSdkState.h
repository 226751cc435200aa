#pragma once
// The process-wide state behind KivSdkMgr, shared by its request and reply
// halves. Internal to the host module; main thread only (except `replies`).

#include <cstdint>
#include <map>
#include <memory>

#include "host/KivSdkMgr.h"

namespace Nimbra {

struct KivSdkState {
    std::map<int32_t, KivSdkMgr::Callback> callbacks;  // waiting requests by type
    std::weak_ptr<HostChannel> host;                   // none: requests stop at the log
    HostHooks hooks;
    HostMessageQueue replies;
    bool isUserInfoRequestComplete = false;
    bool isLoadUserDataComplete = false;
    int32_t rpNum = 0;
};

KivSdkState& KivState();

}  // namespace Nimbra
