#pragma once
// The boot component on the object "Main" of the boot scene. The first one
// to start becomes Main::Instance, survives scene loads, keeps the screen
// awake and opens the login panel (which runs the game's start-up) and the
// click-effect panel. A later one logs "not first time" and stays inert.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace Nimbra {

class Main : public Engine::Component {
public:
    static constexpr const char* kTag = "Main";

    // The boot component that started first; null before that or once it is gone.
    static Main* Instance() { return s_instance.Get(); }

    static void Register();
    static void ResetForTests() { s_instance.Reset(); }

protected:
    void Start() override;

private:
    static inline Engine::Handle<Main> s_instance;
};

}  // namespace Nimbra
