#pragma once
// Video requests of the dialogs: a reward is granted at most once per
// request (the bridge runs a completion once, whatever the host replies), and
// only while the panel that asked is still the live, open panel of its code,
// so a reply after the panel or its cat has gone pays nothing. Main thread only.

#include <functional>

#include "ui/framework/UIBase.h"

namespace Nimbra {

class VideoReward {
public:
    static constexpr const char* TAG = "VideoReward";

    // Asks the host for a video; `reward` runs on its first completion while
    // `panel` is still open, never again for this request.
    static void Request(UIBase& panel, std::function<void()> reward);

    // Requests sent and rewards granted since the start (the state dump).
    static int RequestCount();
    static int GrantCount();
    static void ResetForTests();
};

}  // namespace Nimbra
