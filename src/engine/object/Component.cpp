/*
 * Connects a component to what drives it: the Runtime's walks of the frame, Lifecycle for
 * activation, and the routine scheduler. Calls are forwarded with the component itself as the key.
 */
#include "engine/object/Component.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Transform.h"
#include "engine/platform/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

Component::~Component() {
    const bool listed =
        std::any_of(std::begin(_slots), std::end(_slots), [](int s) { return s >= 0; });
    // Skipped when the component is in no walk, so destroying one that was never listed needs no
    // current Runtime.
    if (listed) Runtime::Current().UnlistComponent(this);
}

// An override must not call this base version, since that would take the component off the walk;
// the same holds for the next two.
void Component::Update() {
    Runtime::Current().LeaveWalk(this, Runtime::Walk::Update);
}

void Component::LateUpdate() {
    Runtime::Current().LeaveWalk(this, Runtime::Walk::Late);
}

void Component::FixedUpdate() {
    Runtime::Current().LeaveWalk(this, Runtime::Walk::Fixed);
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before Lifecycle runs, so hooks see the new state; on an inactive object only the
    // flag changes.
    _enabled = enabled;
    if (!_gameObject || !_gameObject->activeInHierarchy()) return;
    if (enabled)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

std::string Component::TypeName() const {
    if (const ComponentType* t = ComponentRegistry::Find(std::type_index(typeid(*this))))
        return t->name;
    // This name depends on the compiler and may be mangled, so it suits messages better than
    // stored data.
    return typeid(*this).name();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroying()) {
        Log::Write(LogLevel::Error,
                   fmt::format("StartRoutine refused: the object is inactive; object={}",
                               _gameObject ? _gameObject->Path() : std::string("?")));
        return {};
    }
    return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
    Runtime::Current().routines().Stop(*this, routine.id());
}

void Component::StopAllRoutines() {
    Runtime::Current().routines().StopAll(*this);
}

}  // namespace Engine
