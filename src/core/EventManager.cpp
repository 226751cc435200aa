#include "core/EventManager.h"

#include "pool/NeverDestroyed.h"

namespace Nimbra {

EventBus<EventBase>& EventManager::Bus() {
    // Never destroyed: destroy hooks that unsubscribe may run during exit.
    static NeverDestroyed<EventBus<EventBase>> s_bus;
    return s_bus.Get();
}

}  // namespace Nimbra
