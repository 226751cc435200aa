#pragma once
// The two booster buttons of the home screen (automatic merging, multiple
// output). Each advances its booster's countdown every frame by the unscaled
// frame time (they are what runs the countdowns) and shows the time left as
// "MM:SS" on a badge (the text's parent) that shows only while the booster
// runs. Button id 0 opens the booster's panel. The multiple-output button
// also asks the engine's time-scale owner for double game speed while its
// booster runs, and for normal speed once it has ended.

#include "engine/object/Handle.h"
#include "ui/framework/UINameCode.h"
#include "ui/home/HomeWidget.h"

namespace Engine {
class Text;
}

namespace Nimbra {

class BoosterTicker;

class BoosterCatButton : public HomeWidget {
public:
    void OnButtonClickEvent(int arg) override;
    void Refresh();

protected:
    virtual BoosterTicker& Ticker() const = 0;
    virtual UINameCode PanelCode() const = 0;
    virtual void OnRefresh(bool running) { (void)running; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool ReceivesFrameHooks() const override { return true; }

    template <class T>
    static void RegisterFields(const char* name);

private:
    Engine::Handle<Engine::Text> _countdownText;
};

class AutoMergeCatButton : public BoosterCatButton {
public:
    static void Register();

protected:
    BoosterTicker& Ticker() const override;
    UINameCode PanelCode() const override { return UINameCode::AutoMergeUI; }
};

class MultipleOutputCatButton : public BoosterCatButton {
public:
    static constexpr float kBoostedSpeed = 2;
    static void Register();

protected:
    BoosterTicker& Ticker() const override;
    UINameCode PanelCode() const override { return UINameCode::MultipleOutputUI; }
    void OnRefresh(bool running) override;
    // Without the button the countdown no longer runs: the speed-up ends with it.
    void OnDestroy() override;
};

}  // namespace Nimbra
