/*
 * Finds or builds the listener object, then ties a frame callback to the component's lifetime:
 * Awake connects it, OnFrame drains only while the component is active, and OnDestroy disconnects
 * it.
 */
#include "host/KivSdkMgrComponent.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "host/KivSdkMgr.h"

namespace Nimbra {

KivSdkMgrComponent* KivSdkMgrComponent::CreateListener() {
    const std::string name(KivSdkMgr::KivListenerName);
    if (Engine::GameObject* existing = Engine::GameObject::FindAny(name)) {
        if (auto* listener = existing->GetComponent<KivSdkMgrComponent>()) return listener;
        // An object that already has the name is reused, so no second one is created beside it.
        return existing->AddComponent<KivSdkMgrComponent>();
    }
    Engine::GameObject* object = Engine::GameObject::Create(name);
    Engine::DontDestroyOnLoad(object);
    return object->AddComponent<KivSdkMgrComponent>();
}

void KivSdkMgrComponent::Awake() {
    KivSdkMgr::ConnectStorage();
    _frameHook = Engine::Runtime::Current().Hook(Engine::FrameHook::AfterInput).Connect([this] {
        OnFrame();
    });
}

void KivSdkMgrComponent::OnDestroy() {
    // The connected lambda captures a raw `this`, so it must not run after the component is gone.
    _frameHook.Disconnect();
}

void KivSdkMgrComponent::OnFrame() {
    // Like any message to a scene object, replies reach only an active one.
    if (isActiveAndEnabled()) KivSdkMgr::DrainReplies();
}

}  // namespace Nimbra
