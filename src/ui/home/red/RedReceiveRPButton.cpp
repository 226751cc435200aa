/*
 * Counts taps in _currentNum and mirrors them in the bar and the full label through RefreshBar. A
 * click first checks the claims left, then either adds a step or, on a full bar, empties it and
 * claims.
 */
#include "ui/home/red/RedReceiveRPButton.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra {

bool RedReceiveRPButton::IsRedPointDisplay() const {
    return ClientDataManager::Instance().LeftReceiveRpNum() > 0;
}

void RedReceiveRPButton::RefreshBar() {
    // After 3 of 10 taps the fill is 0.3; without the cast, integer division would give 0.
    if (Engine::Image* bar = _bar.Get())
        bar->SetFillAmount(_totalNum > 0 ? static_cast<float>(_currentNum) / _totalNum : 1.0f);
    if (Engine::GameObject* label = _fullLabel.Get()) label->SetActive(_currentNum >= _totalNum);
}

void RedReceiveRPButton::OnButtonClickEvent(int arg) {
    RedHomeButtonBase::OnButtonClickEvent(arg);
    if (arg != 0) return;
    if (ClientDataManager::Instance().LeftReceiveRpNum() <= 0) {
        SimpleTipsUI::TipMessage(kNoneLeftTip);
        return;
    }
    // Taps 1 to 10 end here; tap 11 finds 10 of 10 and goes on to the claim.
    if (_currentNum < _totalNum) {
        ++_currentNum;
        RefreshBar();
        return;
    }
    _currentNum = 0;
    RefreshBar();
    KivSdkMgr::OpenFreeRp();
    // Counted when sent, so the day's limit is reached however the host answers.
    ClientDataManager::Instance().IncReceiveRpNum();
    // This claim may have been the last one left, so the red point is worked out again.
    CheckRedPoint();
}

void RedReceiveRPButton::Register() {
    Engine::ComponentRegistry::Register<RedReceiveRPButton>("RedReceiveRPButton")
        .Field("bar", &RedReceiveRPButton::_bar)
        .Field("fullLabel", &RedReceiveRPButton::_fullLabel);
}

}  // namespace Nimbra
