#pragma once
// One icon of the icon-fly panel: a text widget showing an inline sprite.
// IconFlyCellPool holds them inside the panel.

#include "engine/object/Handle.h"
#include "pool/CustomGOPool.h"
#include "pool/CustomPoolGO.h"

namespace Engine {
class Text;
}

namespace Nimbra {

class IconFlyCell : public CustomPoolGO {
public:
    Engine::Handle<Engine::Text> text;
    // Shows the inline sprite `coinType` ("<sprite=N>").
    void SetIcon(int coinType);
    static void Register();
};

class IconFlyCellPool : public CustomGOPool<IconFlyCell> {};

}  // namespace Nimbra
