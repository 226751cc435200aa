#pragma once
// The static panel that explains cats (code CatHelpUI); its texts are in its
// template. Opened by the home screen; button 0 closes.

#include "ui/framework/UIBase.h"

namespace Nimbra {

class CatHelpUI : public UIBase {
public:
    static void Open();
    void OnButtonClickEvent(int arg) override;

    static void Register();
};

}  // namespace Nimbra
