/*
 * Registers the tips item pool under its type name.
 */
#include "ui/effects/SimpleTipsItemPool.h"

namespace Nimbra {

void SimpleTipsItemPool::Register() {
    RegisterPoolType<SimpleTipsItemPool>("SimpleTipsItemPool");
}

}  // namespace Nimbra
