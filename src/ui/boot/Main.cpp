/*
 * Lets the first boot component claim the static handle and open the panels; while that one lives,
 * a later Start returns at the check, before it can open a second login panel.
 */
#include "ui/boot/Main.h"

#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "ui/boot/LoginUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void Main::Start() {
    if (s_instance) {
        KLog::D(kTag, "not first time");
        return;
    }
    s_instance = this;
    Engine::DontDestroyOnLoad(&gameObject());
    Engine::Application::SetKeepScreenAwake(true);
    LoginUI::Open(false);
    UIManager::OpenUI(UINameCode::GlobalClickEffectUI);
}

void Main::Register() {
    Engine::ComponentRegistry::Register<Main>("Main");
}

}  // namespace Nimbra
