#pragma once
// The user panel (code UserCenterUI): the player's name and id as the host
// gave them (empty when none). Every button clicks; button 0 closes it, so
// the panel can always be left.

#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class UserCenterUI : public UIBase {
public:
    static constexpr const char* TAG = "UserCenterUI";

    void OnButtonClickEvent(int arg) override;

    // Template fields: "userName", "userId" (paths of the two texts).
    static void Register();

protected:
    void OnUIOpen() override;

private:
    Engine::Handle<Engine::Text> _userNameText;
    Engine::Handle<Engine::Text> _userIdText;
};

}  // namespace Nimbra
