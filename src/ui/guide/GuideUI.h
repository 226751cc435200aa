#pragma once
// The guide panel (code GuideUI): darkens the screen and leads a new player
// through the rows of the guide table, one step at a time in the same panel.
// A button step puts a working copy of the target button in front of the
// darkening (under "UIRoot/Temp Canvas/GuideClone") with a clicking finger
// and waits for a press of the copy; a cat step lifts the two cats above the
// darkening, loops the finger from one to the other and waits for the field
// controller's CompleteEvent after their merge; any other step shows its
// words and moves on at a tap. Then the next row (NextId) or, for 0, the
// panel closes. While the panel lives the temp canvas is active and holds
// the finger ("UIRoot/Temp Canvas/GuideFinger") and the copy's container.
//
// A step whose row or target is missing or inactive is logged and skipped,
// so the darkening never waits for something that cannot come; targets that
// appear a moment late (a bought cat, a panel still opening) are waited for
// up to kTargetWait seconds of real time first. A guided cat that leaves
// another way than the guided merge ends the step, and every lifted cat goes
// back to the scene layer at its normal speed when its step ends.

#include <memory>
#include <string>

#include "core/ScopedSubscription.h"
#include "core/events/GameEvents.h"
#include "engine/figure/Figure.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/RectTransform.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/ui/Text.h"
#include "tables/GuideTableDataItem.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class GuideUI : public UIBase {
public:
    static constexpr const char* TAG = "GuideUI";
    static constexpr const char* kGuideIdKey = "guideId";
    static constexpr int kTargetButton = 1;
    static constexpr int kTargetCats = 2;
    // Real seconds a step waits for its target to appear before skipping it.
    static constexpr float kTargetWait = 1.0f;
    // Real seconds a guided cat may be gone before the step ends without the merge.
    static constexpr float kCatGoneWait = 0.5f;
    // Id of the darkening's button: moves a words-only step on.
    static constexpr int kMaskButton = 1;

    // Published by the field controller after a merge that involved cat 1.
    using CompleteEvent = GuideCompleteEvent;

    // Opens (or refills) the panel with int "guideId".
    static void Open(int guideId);

    // Click listener of the copied button: drops the copy and moves on.
    void OnClickHighlightedButtonEvent();
    void OnButtonClickEvent(int arg) override;

    const GuideTableDataItem* td() const { return _td.get(); }
    Engine::GameObject* targetCat1GO() const { return _targetCat1GO.Get(); }
    Engine::GameObject* targetCat2GO() const { return _targetCat2GO.Get(); }
    Engine::GameObject* targetButtonGO() const { return _targetButtonGO.Get(); }
    Engine::GameObject* highlightedButtonGO() const { return _highlightedButtonGO.Get(); }
    Engine::Figure* finger() const { return _finger.Get(); }

    // Template fields: "cloneContainer", "finger", "words", "dialog",
    // "dialogBg" (paths in the template).
    static void Register();

protected:
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ResetStep();
    Engine::Routine ShowStep(int id);
    void ShowCatStep();
    void ShowButtonStep();
    // Ends the step (once; carried out by the next Update).
    void NextStep();
    // The next row, or the panel closes.
    void GoOn();
    // Logs why the step cannot be shown and moves on.
    void SkipStep(const std::string& error);

    void HighlightCat(Engine::GameObject& cat);
    void LowerLiftedCats();
    void CopyButton();
    void PlayClickAnim();
    Engine::Routine MoveAnim();
    void SetWords();

    // A world position in the panel's local UI space (z = 0).
    Engine::Vector3 WorldToPanelLocal(Engine::Vector3 world) const;
    static Engine::Vector3 ButtonCenter(const Engine::GameObject& button);

    Engine::Handle<Engine::GameObject> _cloneContainer;
    Engine::Handle<Engine::Figure> _finger;
    Engine::Handle<Engine::Text> _wordsText;
    Engine::Handle<Engine::GameObject> _dialogGO;
    Engine::Handle<Engine::GameObject> _dialogBgGO;

    Engine::Handle<Engine::GameObject> _targetCat1GO;
    Engine::Handle<Engine::GameObject> _targetCat2GO;
    Engine::Handle<Engine::GameObject> _targetButtonGO;
    Engine::Handle<Engine::GameObject> _highlightedButtonGO;
    std::shared_ptr<const GuideTableDataItem> _td;

    Engine::Handle<Engine::GameObject> _liftedCat1;
    Engine::Handle<Engine::GameObject> _liftedCat2;
    Engine::ScopedConnection _copyClick;
    ScopedSubscription _completeSubscription;
    // The step has ended (later endings are ignored); GoOn is due.
    bool _stepEnded = false;
    bool _goOnPending = false;
    bool _waitingForCats = false;
    // The finger rides on a guided cat while the player drags it.
    bool _followingDrag = false;
    float _catGoneTime = 0;
};

}  // namespace Nimbra
