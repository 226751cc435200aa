#include "core/EventManager.h"

namespace Nimbra {

EventBus<EventBase>& EventManager::Bus() {
    static EventBus<EventBase> s_bus;
    return s_bus;
}

}  // namespace Nimbra
