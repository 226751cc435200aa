#pragma once
// The two booster panels (codes AutoMergeUI and MultipleOutputUI): starts
// left today, the time left on the running booster, and a "to do" button
// (shown while the booster is off: button 1 starts it after a video) or a
// "doing" mark while it runs. With no start left today button 1 only shows
// a tip. The texts follow the booster's countdown while the panel is open;
// the home screen's booster buttons open these panels and run the countdown.

#include <cstdint>

#include "economy/BoosterTicker.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class BoosterUI : public UIBase {
public:
    static constexpr const char* kNoStartLeftTip = "今日次数用光啦";

    void OnButtonClickEvent(int arg) override;
    void Refresh();

protected:
    template <class Panel>
    static void RegisterAs(const char* name);

    // The booster this panel serves.
    virtual BoosterTicker& Ticker() = 0;
    virtual std::int32_t LeftNum() = 0;
    // The time one start gives, shown while the booster is off.
    virtual double StartSeconds() = 0;
    virtual bool IsNumLeft() = 0;
    virtual void StartBooster() = 0;
    // Whether a button other than 1 closes the panel.
    virtual bool ClosesOn(int arg) const = 0;

    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;

private:
    void OnPlayNormalVideoAdSuccess();

    Engine::Handle<Engine::Text> _leftNumText;
    Engine::Handle<Engine::Text> _leftTimeText;
    Engine::Handle<Engine::GameObject> _toDoButton;
    Engine::Handle<Engine::GameObject> _doingButton;
};

class AutoMergeUI final : public BoosterUI {
public:
    static void Open();
    static void Register();

protected:
    BoosterTicker& Ticker() override;
    std::int32_t LeftNum() override;
    double StartSeconds() override;
    bool IsNumLeft() override;
    void StartBooster() override;
    bool ClosesOn(int arg) const override { return arg == 0 || arg == 2; }
};

class MultipleOutputUI final : public BoosterUI {
public:
    static void Open();
    static void Register();

protected:
    BoosterTicker& Ticker() override;
    std::int32_t LeftNum() override;
    double StartSeconds() override;
    bool IsNumLeft() override;
    void StartBooster() override;
    bool ClosesOn(int arg) const override { return arg != 1; }
};

}  // namespace Nimbra
