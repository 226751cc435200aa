/*
 * Manages a panel's parameter set and its exit from the manager's registry. The set is taken from
 * the pool at construction, refilled on each open and given back on destruction.
 */
#include "ui/framework/UIBase.h"

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

UIBase::UIBase() : _extraParam(UIExtraParam::GetInstance()) {}

UIBase::~UIBase() {
    UIExtraParam::Release(std::move(_extraParam));
}

UIExtraParam& UIBase::ExtraParam() {
    // Makes a fresh set after ReleaseExtraParam, so OnUIDestroy can still call this although
    // OnDestroy has released the set by then.
    if (!_extraParam) _extraParam = UIExtraParam::GetInstance();
    return *_extraParam;
}

void UIBase::ClearExtraParam() {
    if (_extraParam) _extraParam->Reset();
}

void UIBase::ReleaseExtraParam() {
    UIExtraParam::Release(std::move(_extraParam));
}

void UIBase::TakeExtraParam(std::unique_ptr<UIExtraParam> param) {
    ClearExtraParam();
    // Without a new set the panel keeps its old one, now empty.
    if (param) _extraParam = std::move(param);
}

void UIBase::DestroySelf() {
    if (UICode == UINameCode::None) KLog::E("KQ[UIBase]", "did not set UINameCode");
    UIManager::DestroyUI(UICode);
}

void UIBase::OnButtonClickEvent(int) {
    AudioManager::PlaySound(AudioSoundCode::click_1);
}

void UIBase::OnDestroy() {
    ReleaseExtraParam();
    // A panel destroyed by other means than the manager leaves no stale entry.
    UIManager::Forget(*this);
    OnUIDestroy();
}

}  // namespace Nimbra
