#pragma once
// The receive red-packet button: ten taps fill its bar a step each, and the
// tap after the bar is full claims a red packet from the host (and counts the
// claim against the day's limit) and empties the bar. With no claims left
// today it only shows the tip "今日领红包次数已用尽". The bar is not saved: a
// new home screen starts empty.

#include "engine/object/Handle.h"
#include "ui/home/red/RedHomeButtonBase.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Nimbra {

class RedReceiveRPButton final : public RedHomeButtonBase {
public:
    static constexpr const char* kNoneLeftTip = "今日领红包次数已用尽";
    static constexpr int kTotalNum = 10;

    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override;
    void OnButtonClickEvent(int arg) override;
    int currentNum() const { return _currentNum; }
    static void Register();

protected:
    void OnButtonAwake() override { RefreshBar(); }

private:
    void RefreshBar();

    Engine::Handle<Engine::Image> _bar;
    Engine::Handle<Engine::GameObject> _fullLabel;
    int _totalNum = kTotalNum;
    int _currentNum = 0;
};

}  // namespace Nimbra
