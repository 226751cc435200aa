#pragma once
// The money bar of the home screen: the red-packet balance the host reports,
// refreshed on the host's data change event; its button (id 0) asks the host
// for the withdrawal page. One live instance (Instance); `Icon` is where
// flying draw points aim.

#include "core/ScopedSubscription.h"
#include "engine/object/Handle.h"
#include "ui/home/HomeWidget.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Nimbra {

class MoneyBar : public HomeWidget {
public:
    static constexpr bool IsEnable = true;

    static MoneyBar* Instance() { return s_instance.Get(); }
    Engine::GameObject* Icon() const { return _icon.Get(); }

    void OnButtonClickEvent(int arg) override;
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    Engine::Handle<Engine::Text> _numText;
    Engine::Handle<Engine::GameObject> _icon;
    ScopedSubscription _subscription;

    static inline Engine::Handle<MoneyBar> s_instance;
};

}  // namespace Nimbra
