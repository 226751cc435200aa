/*
 * Posts replies to the bridge's queue under its listener name; delivery waits for a drain, which
 * ReplyNow does straight after posting.
 */
#include "TestHost.h"

#include "host/KivSdkMgr.h"

namespace NimbraTest {

void TestHost::Reply(std::string_view method, std::string_view json) {
    Nimbra::KivSdkMgr::Replies().Post(
        {std::string(Nimbra::KivSdkMgr::KivListenerName), std::string(method), std::string(json)});
}

void TestHost::ReplyNow(std::string_view method, std::string_view json) {
    Reply(method, json);
    Nimbra::KivSdkMgr::DrainReplies();
}

}  // namespace NimbraTest
