#pragma once
// What the host's replies and the vibrate request reach outside the bridge:
// the settings' switches, the device and the application. Installed by whoever
// wires the game together (KivSdkMgr::SetHooks). Unset switches do nothing;
// unset vibrate and quit use the engine's application services.

#include <functional>

namespace Nimbra {

struct HostHooks {
    std::function<void(bool)> setMusicOn{};  // the music switch of the settings
    std::function<void(bool)> setSoundOn{};  // the sound switch of the settings
    std::function<bool()> isVibrateOn{};     // the vibration switch; unset reads as on
    std::function<void()> vibrate{};         // the device vibrates once
    std::function<void()> quit{};            // ends the application
};

}  // namespace Nimbra
