#pragma once
// The process-wide state behind KivSdkMgr, shared by its request and reply
// halves. Internal to the host module; main thread only (except `replies`).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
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
    // Room for a save request in every slot of `sent`, made at start-up, so
    // the requests sent while playing do not allocate as the log fills.
    static constexpr std::size_t kSentTextBytes = 1024;
    KivSdkState() {
        sent.ForEachSlot([](KivSdkMgr::SentRequest& r) { r.text.reserve(kSentTextBytes); });
    }

    std::map<int32_t, PendingCallback> callbacks;  // waiting requests by type
    std::weak_ptr<HostChannel> host;               // none: requests stop at the log
    HostHooks hooks;
    HostMessageQueue replies;
    std::vector<HostMessage> draining;  // reused by DrainReplies
    bool isDraining = false;
    KivSdkMgr::SentRequestLog sent;
    std::string logLine;  // reused for the log line of each request
    std::string request;  // reused for the text of the save request
    std::size_t sentCount = 0;
    bool isUserInfoRequestComplete = false;
    bool isLoadUserDataComplete = false;
    int32_t rpNum = 0;
};

KivSdkState& KivState();

}  // namespace Nimbra
