#pragma once
// Video requests of the dialogs. The host may answer a request more than once
// (the bridge runs the completion at once and keeps it for the host's reply),
// and a reply may come after the panel has gone; a reward is therefore
// granted at most once per request, and only while the panel that asked is
// still the live, registered panel of its code. Main thread only.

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
