#include "core/CoroutineExecuter.h"

// The runner has no state of its own; everything it does is Component's
// StartRoutine. This unit anchors the class in the core library.
namespace Nimbra {
static_assert(sizeof(CoroutineExecuter) > 0);
}  // namespace Nimbra
