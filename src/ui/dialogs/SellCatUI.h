#pragma once
// The panel that sells a cat dropped on the shop (code SellCatUI): its
// picture, name and plain selling price; button 1 sells at the price, button
// 2 after a video at twice the price, 0 closes. The drag handler opens it.

#include <cstdint>

#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class SellCatUI : public UIBase {
public:
    static constexpr const char* TAG = "[SellCatUI]";

    static void Open(int catIndex, int catId);
    static void Register();

    void OnButtonClickEvent(int arg) override;
    // Completion of the video of button 2.
    void OnPlayNormalVideoAdSuccess();

protected:
    void OnUIOpen() override;

private:
    void Sell(int rate);

    Engine::Handle<Engine::Image> _catImage;
    Engine::Handle<Engine::Text> _nameText;
    Engine::Handle<Engine::Text> _priceText;
    // Label of the video button: the doubled price.
    Engine::Handle<Engine::Text> _doublePriceText;
    std::int32_t _catIndex = -1;
    std::int32_t _catId = -1;
};

}  // namespace Nimbra
