#pragma once
// The loading mask (code LoadingMaskUI, layer 9): blocks touches while
// something loads, with its first child, the icon, turning a full circle
// every two seconds. Show/Hide act on the one live mask and do nothing
// without one.

#include "engine/object/Handle.h"
#include "ui/framework/UIBase.h"

namespace Engine {
class GameObject;
}

namespace Nimbra {

class LoadingMaskUI : public UIBase {
public:
    static LoadingMaskUI* Instance() { return s_instance.Get(); }
    static void Show();
    static void Hide();

    // Degrees the icon is turned to after `timer` seconds of a `duration`-second turn.
    static float IconAngle(float timer, float duration);

    static void Register();

protected:
    void OnUIAwake() override;
    void OnUIDestroy() override;
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> _icon;
    float _timer = 0;
    float _duration = 2.0f;

    static inline Engine::Handle<LoadingMaskUI> s_instance;
};

}  // namespace Nimbra
