#pragma once
// Messages from the host (target object, method, one string), posted from any
// thread and handed out on the main thread between frames. KivSdkMgr drains
// it; the host side (or a test host) posts into it.

#include <mutex>
#include <string>
#include <vector>

namespace Nimbra {

struct HostMessage {
    std::string objectName;  // scene object that should receive it, e.g. "KivSdkMgr"
    std::string methodName;  // reply handler, e.g. "OnOpenVideoAd"
    std::string text;        // the reply's JSON text
};

class HostMessageQueue {
public:
    // Any thread. The message is delivered by a later TakeAll().
    void Post(HostMessage message);
    // Main thread: replaces `out` with every message posted so far, oldest
    // first. The two buffers trade places, so a caller that keeps `out`
    // between frames allocates nothing once both have grown. Messages posted
    // while the caller handles them wait for the next call.
    void TakeAll(std::vector<HostMessage>& out);
    bool Empty() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<HostMessage> _messages;
};

}  // namespace Nimbra
