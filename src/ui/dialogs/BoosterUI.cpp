/*
 * Implements one booster panel for both automatic merging and multiple output: the base class
 * handles drawing, clicks and the video, while each subclass forwards the virtual calls to its own
 * booster in CatManager. From awake to destroy the panel listens to its ticker and redraws on each
 * reported change. Button 1 leads through a check of today's starts to a video request, and the
 * success callback checks again before it starts the booster and closes the panel.
 */
#include "ui/dialogs/BoosterUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/CatManager.h"
#include "engine/object/ComponentRegistry.h"
#include "storage/SaveEvent.h"
#include "tables/GlobalParamManager.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void BoosterUI::OnUIAwake() {
    Refresh();
    // Registered with the panel as its key, which OnUIDestroy uses to take it off again. The
    // callback holds a bare pointer to the panel, so it must not stay registered after the panel
    // is gone.
    Ticker().OnMMSSChange(this, [this] { Refresh(); });
}

void BoosterUI::OnUIOpen() {
    Refresh();
}

void BoosterUI::OnUIDestroy() {
    Ticker().OffMMSSChange(this);
}

// The time text comes from the ticker while the booster runs and from StartSeconds while it is
// off: 61.9 seconds left read 01:01, a start of 300 seconds reads 05:00. Both buttons follow the
// same IsOn, so one is shown and the other hidden.
void BoosterUI::Refresh() {
    BoosterTicker& ticker = Ticker();
    DialogWidgets::SetText(_leftTimeText, DialogTexts::BoosterLeftTimeText(ticker, StartSeconds()));
    // A table lowered below today's starts shows none left, not a negative count.
    DialogWidgets::SetText(_leftNumText, fmt::format("{}", std::max(0, LeftNum())));
    DialogWidgets::SetActive(_toDoButton, !ticker.IsOn());
    DialogWidgets::SetActive(_doingButton, ticker.IsOn());
}

void BoosterUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 1) {
        if (!IsNumLeft()) {
            SimpleTipsUI::TipMessage(kNoStartLeftTip);
            return;
        }
        // Nothing is started or counted here; that waits for the success callback.
        VideoReward::Request(*this, [this] { OnPlayNormalVideoAdSuccess(); });
        return;
    }
    // Button 1 has returned by now. Automatic merging closes on 0 and 2 and ignores other values,
    // while multiple output closes on whatever is not 1.
    if (ClosesOn(arg)) DestroySelf();
}

void BoosterUI::OnPlayNormalVideoAdSuccess() {
    // The day's starts may have run out since the request (another panel, a new day).
    if (IsNumLeft()) {
        SaveEvent scope("booster start");
        StartBooster();
    }
    DestroySelf();
}

// A template, so that each subclass is registered under its own type while the base's private
// fields are bound in one place. Its definition can stay in this file because both uses are below.
template <class Panel>
void BoosterUI::RegisterAs(const char* name) {
    Engine::ComponentRegistry::Register<Panel>(name)
        .Field("leftNumText", &BoosterUI::_leftNumText)
        .Field("leftTimeText", &BoosterUI::_leftTimeText)
        .Field("toDoButton", &BoosterUI::_toDoButton)
        .Field("doingButton", &BoosterUI::_doingButton);
}

// --- automatic merging --------------------------------------------------------

void AutoMergeUI::Open() {
    UIManager::OpenUI(UINameCode::AutoMergeUI);
}
void AutoMergeUI::Register() {
    RegisterAs<AutoMergeUI>("AutoMergeUI");
}
BoosterTicker& AutoMergeUI::Ticker() {
    return CatManager::Instance().AutoMergeTicker();
}
std::int32_t AutoMergeUI::LeftNum() {
    return CatManager::Instance().AutoMergeLeftNum();
}
double AutoMergeUI::StartSeconds() {
    GlobalParamManager& params = GlobalParamManager::Instance();
    // Unusable parameters are not read; the time then counts as 0 and shows as 00:00.
    return params.IsValid() ? params.Automerge_Time_Sec() : 0;
}
bool AutoMergeUI::IsNumLeft() {
    return CatManager::Instance().IsAutoMergeNumLeft();
}
void AutoMergeUI::StartBooster() {
    CatManager::Instance().StartAutoMerge();
}

// --- multiple output ------------------------------------------------------------

void MultipleOutputUI::Open() {
    UIManager::OpenUI(UINameCode::MultipleOutputUI);
}
void MultipleOutputUI::Register() {
    RegisterAs<MultipleOutputUI>("MultipleOutputUI");
}
BoosterTicker& MultipleOutputUI::Ticker() {
    return CatManager::Instance().MultipleOutputTicker();
}
std::int32_t MultipleOutputUI::LeftNum() {
    return CatManager::Instance().MultipleOutputLeftNum();
}
double MultipleOutputUI::StartSeconds() {
    GlobalParamManager& params = GlobalParamManager::Instance();
    // Same fallback as for merging, with its own parameter: 120 would show as 02:00.
    return params.IsValid() ? params.Multiple_Time_Sec() : 0;
}
bool MultipleOutputUI::IsNumLeft() {
    return CatManager::Instance().IsMultipleOutputNumLeft();
}
void MultipleOutputUI::StartBooster() {
    CatManager::Instance().StartMultipleOutput();
}

}  // namespace Nimbra
