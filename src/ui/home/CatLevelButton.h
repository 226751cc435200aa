#pragma once
// The cat-level button of the home screen: "Lv.N" of the player's cat level
// with the display cat's head and name, refreshed on every cat change; its
// button (id 0) opens the cat gallery.

#include "core/ScopedSubscription.h"
#include "engine/object/Handle.h"
#include "ui/home/HomeWidget.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Nimbra {

class CatLevelButton : public HomeWidget {
public:
    void OnButtonClickEvent(int arg) override;
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    Engine::Handle<Engine::Text> _levelText;
    Engine::Handle<Engine::Text> _nameText;
    Engine::Handle<Engine::Image> _headIcon;
    ScopedSubscription _subscription;
};

}  // namespace Nimbra
