/*
 * Passes a signal from the handler to the frame loop through one flag, since very little may be
 * called inside a handler.
 */
#include "app/QuitSignals.h"

#include <csignal>

#include <fmt/format.h>

#include "core/KLog.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"

namespace Nimbra::App {

namespace {

// A volatile sig_atomic_t is the type the language lets a handler write for ordinary code to read.
volatile std::sig_atomic_t s_received = 0;

void OnSignal(int signal) {
    s_received = signal;
}

}  // namespace

Engine::ScopedConnection QuitSignals::Install(Engine::Runtime& runtime) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: a second Ctrl-C while the quit-time saves run ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return runtime.Hook(Engine::FrameHook::AfterInput).Connect([] {
        // The flag is not cleared, so without this every later frame would ask to quit again.
        static bool s_noted = false;
        if (s_received == 0 || s_noted) return;
        s_noted = true;
        KLog::D("Main", fmt::format("quit on signal; signal={}", static_cast<int>(s_received)));
        Engine::Application::Quit();
    });
}

int QuitSignals::Received() {
    return s_received;
}

}  // namespace Nimbra::App
