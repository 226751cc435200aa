#pragma once
// The panel for the first cat of a new kind (code CatLevelUpUI): picture,
// name, buying price and mouse rate; a normal cat shows the normal buttons
// (1 takes the unlock award), a special cat the special ones (2 opens the
// special gallery). The field controller opens it after a merge.

#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class CatLevelUpUI : public UIBase {
public:
    static constexpr const char* TAG = "[CatLevelUpUI]";

    static void Open(int catId);
    static void Register();

    void OnButtonClickEvent(int arg) override;

protected:
    void OnUIOpen() override;

private:
    Engine::Handle<Engine::Image> _catImage;
    Engine::Handle<Engine::Text> _nameText;
    Engine::Handle<Engine::Text> _priceText;
    Engine::Handle<Engine::Text> _mouseRateText;
    Engine::Handle<Engine::GameObject> _normalButtons;
    Engine::Handle<Engine::GameObject> _specialButtons;
    std::int32_t _catId = -1;
};

}  // namespace Nimbra
