#pragma once
// The process-wide state behind KivSdkMgr, shared by its request and reply
// halves. Internal to the host module; main thread only (except `replies`).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "host/KivSdkMgr.h"

namespace Nimbra {

// A callback waiting for its reply, and what it belongs to.
struct PendingCallback {
    KivSdkMgr::Callback callback;
    KivSdkMgr::Owner owner;
    bool owned = false;  // false: no owner was given, it always runs

    // Runs the callback unless its owner is gone or going (then logged and dropped).
    void Run(int32_t type) const;
};

struct KivSdkState {
    std::map<int32_t, PendingCallback> callbacks;  // waiting requests by type
    std::weak_ptr<HostChannel> host;               // none: requests stop at the log
    HostHooks hooks;
    HostMessageQueue replies;
    std::vector<HostMessage> draining;  // reused by DrainReplies
    bool isDraining = false;
    std::deque<KivSdkMgr::SentRequest> sent;
    std::size_t sentCount = 0;
    bool isUserInfoRequestComplete = false;
    bool isLoadUserDataComplete = false;
    int32_t rpNum = 0;
};

KivSdkState& KivState();

}  // namespace Nimbra
