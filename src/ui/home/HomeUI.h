#pragma once
// The home screen (code HomeUI, layer 1): the permanent panel over the yard.
// Its own class routes three buttons (2 settings, 3 special-cat gallery,
// 4 cat help); the fish bar, money bar, buy buttons, cat level, boosters and
// red-packet buttons on its template keep themselves up to date.

#include "ui/framework/UIBase.h"

namespace Nimbra {

class HomeUI : public UIBase {
public:
    void OnButtonClickEvent(int arg) override;
    static void Register();
};

}  // namespace Nimbra
