#include "ui/dialogs/VideoReward.h"

#include <memory>

#include <fmt/format.h>

#include "core/KLog.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "host/KivSdkMgr.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

namespace {
int s_requests = 0;
int s_grants = 0;
}  // namespace

void VideoReward::Request(UIBase& panel, std::function<void()> reward) {
    ++s_requests;
    // Shared by every copy of the completion the bridge keeps.
    auto done = std::make_shared<bool>(false);
    Engine::Handle<UIBase> owner(&panel);
    const UINameCode code = panel.UICode;
    KivSdkMgr::OpenVideoAd([done, owner, code, reward = std::move(reward)] {
        if (*done) {
            KLog::W(TAG, fmt::format("OnVideoDone; already granted; ui={}", ToString(code)));
            return;
        }
        *done = true;
        UIBase* live = owner.Get();
        if (!live || UIManager::GetUI(code) != live || !live->gameObject().activeInHierarchy()) {
            KLog::W(TAG,
                    fmt::format("OnVideoDone; panel gone; nothing granted; ui={}", ToString(code)));
            return;
        }
        ++s_grants;
        if (reward) reward();
    });
}

int VideoReward::RequestCount() {
    return s_requests;
}

int VideoReward::GrantCount() {
    return s_grants;
}

void VideoReward::ResetForTests() {
    s_requests = 0;
    s_grants = 0;
}

}  // namespace Nimbra
