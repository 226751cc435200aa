#pragma once
// Base of every behaviour attached to a GameObject. The object owns its
// components; the Runtime calls the hooks below:
//   Awake      once, when the object is first active in the hierarchy (at once
//              when added to an active object; for a template, after every
//              field and reference of the whole tree is set);
//   OnEnable   each time it becomes active and enabled (right after Awake the first time);
//   Start      once, before its first FixedUpdate or Update (in the next fixed or
//              update phase);
//   Update / LateUpdate / FixedUpdate  each frame / fixed step while active and enabled;
//   OnDisable  each time it stops being active and enabled (also before OnDestroy);
//   OnDestroy  once, when freed at the end of the frame of Destroy (or at a scene
//              unload), if it had awoken.
// Components added during a walk of the frame take part from the next frame.
// No order between components of different objects is promised.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() : Object(Kind::Component) {}
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    // The object's name and tag test, for brevity.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // A disabled component gets no Update/LateUpdate/FixedUpdate; its routines run on.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Name the type was registered under (ComponentRegistry), else a C++ type name.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Runs `routine` on this component: at once up to its first wait, then in
    // the routines phase. Refused (logged, returns an empty handle) when the
    // object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Ends the routine now if this component runs it; a stopped routine never resumes.
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that keeps one of these three reaches the base version once and
    // is left out of that walk of the frame from then on.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Run just before Awake / just after OnDestroy, for reusable shapes
    // (self-registering instances) so that subclasses need not chain Awake.
    virtual void OnBeforeAwake() {}
    virtual void OnAfterDestroy() {}

    // False for components with no frame hooks (Transform); they skip the frame lists.
    virtual bool ReceivesFrameHooks() const { return true; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Lifecycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _on = false;  // OnEnable called and OnDisable not since
    // Per walk of the frame (Runtime::Walk): index in its list (-1 when not
    // listed), and whether the type has no such hook.
    int _slots[3] = {-1, -1, -1};
    bool _noHook[3] = {false, false, false};
};

}  // namespace Engine

// Template members of Component need the full GameObject.
#include "engine/object/GameObject.h"
