#pragma once
// The login panel (code LoginUI, layer 8): shows a loading text whose dots
// grow every half second while it starts the game's services in their fixed
// order (settings, timers, tables, music, cats, fish), loads the scene
// "game", opens the home screen, chooses the greeting pop-up (a guide step or
// the offline award), asks the host for its newcomer page and then destroys
// itself. Opened once by the boot component (Main).
//
// The start-up runs once per process: a login panel opened again after it
// has run only closes itself, so a login and the time away are never counted
// twice.

#include <array>
#include <cstdint>

#include "economy/CatStoData.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/framework/UIBase.h"

namespace Engine {
class Text;
}

namespace Nimbra {

class LoginUI : public UIBase {
public:
    static constexpr const char* kTag = "[LoginUI]";
    static constexpr const char* kIsFromLogoutKey = "isFromLogout";
    static constexpr const char* kGameScene = "game";
    static constexpr float kLoadingTextStep = 0.5f;
    static constexpr std::array<const char*, 4> kLoadingStrArr{
        "拼命加载中，请稍等", "拼命加载中，请稍等.", "拼命加载中，请稍等..",
        "拼命加载中，请稍等..."};

    // Puts `isFromLogout` under "isFromLogout" and opens the panel.
    static void Open(bool isFromLogout);

    // The guide step a pool of owned cats starts: 2 when it holds index 2,
    // else 1 when it holds index 1, else 0 (no guide).
    static int GuideIdForPool(const CatStoData::IntDict& pool);

    // Whether the start-up has run (or is running) in this process.
    static bool HasStarted() { return s_started; }
    static void ResetForTests() { s_started = false; }

    static void Register();

protected:
    void OnUIOpen() override;

private:
    Engine::Routine LoadingTextCycle();
    Engine::Routine LoadGame();
    Engine::Routine LoadGameInstantly();
    // The guide, else the offline award, and the newcomer request in any case.
    void OpenGreetingPopup();

    Engine::Handle<Engine::Text> _loadingText;
    int _loadingStrIndex = 0;
    Engine::RoutineHandle _loadingTextRoutine;

    static inline bool s_started = false;
};

}  // namespace Nimbra
