#pragma once
// The host of the web build is the page itself: its script (web/host/host.js,
// `window.nimbraHost`) receives every request and answers through
// nimbra_host_reply, which queues the reply for KivSdkMgr like a phone host's.
// Compiled into the web executable only. When the page has a host script the
// channel connects itself as the game starts (before main): the bridge, the
// upload of the save set, the device vibrator and the user id the page keeps,
// so saves live under that id from the first one on.

#include <cstdint>
#include <string>

#include "host/HostChannel.h"

namespace Nimbra {

class WebHostChannel final : public HostChannel {
public:
    void Invoke(int32_t type, const std::string& text) override;
};

}  // namespace Nimbra
