/*
 * Resets the game's process state first, then that of the engine's Application.
 */
#include "support_game.h"

#include "engine/platform/Application.h"
#include "ui/boot/ProcessReset.h"

namespace NimbraBench {

void ForgetProcess() {
    Nimbra::ResetGameProcessForTests();
    Engine::Application::ResetForTests();
}

}  // namespace NimbraBench
