#pragma once
// A stand-in for the host application: records every request the bridge
// sends and answers through the same message queue a phone's host would use.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostChannel.h"

namespace NimbraTest {

class TestHost : public Nimbra::HostChannel {
public:
    struct Request {
        int32_t type;
        std::string text;
    };

    void Invoke(int32_t type, const std::string& text) override {
        requests.push_back({type, text});
    }

    // Queues a reply to "KivSdkMgr.<method>"; it arrives at the next drain.
    static void Reply(std::string_view method, std::string_view json);
    // Queues a reply and drains the queue, as one frame boundary would.
    static void ReplyNow(std::string_view method, std::string_view json);

    std::vector<Request> requests;
};

}  // namespace NimbraTest
