#pragma once
// The pool of floating-message items inside the tips panel: items are made
// from the template "UIs/Common/SimpleTipsItem" under the pool's object,
// activated when taken and deactivated when they return after their fade.

#include "pool/CustomGOPool.h"
#include "ui/effects/SimpleTipsItem.h"

namespace Nimbra {

class SimpleTipsItemPool : public CustomGOPool<SimpleTipsItem> {
public:
    static void Register();
};

}  // namespace Nimbra
