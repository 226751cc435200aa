#include "ui/dialogs/VideoReward.h"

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
    Engine::Handle<UIBase> owner(&panel);
    const UINameCode code = panel.UICode;
    // The bridge runs a completion once and drops it once its owner is being
    // destroyed; a panel hidden or replaced under its code is not paid either.
    KivSdkMgr::OpenVideoAd(KivSdkMgr::Owner(&panel), [owner, code, reward = std::move(reward)] {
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
