#pragma once
// The component on the scene object "KivSdkMgr": while it is active it hands
// the host's queued replies to KivSdkMgr once a frame, right after input and
// before any Update, and it connects save storage's uploads to the host. The
// boot makes it once with CreateListener(); it is kept across scene loads.

#include <string_view>

#include "engine/object/Component.h"
#include "engine/runtime/Signal.h"

namespace Nimbra {

class KivSdkMgrComponent : public Engine::Component {
public:
    // The listener on the object named KivSdkMgr::KivListenerName, made (and
    // kept across scene loads) when there is none yet.
    static KivSdkMgrComponent* CreateListener();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFrame();

    Engine::ScopedConnection _frameHook;
};

}  // namespace Nimbra
