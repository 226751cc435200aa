#pragma once
// The shared routine runner: a persistent scene object "CoroutineExecuter"
// made on first use of Instance(). Static services without a scene object of
// their own (audio loading, panel opening, portrait downloads, the loading
// page) start their routines on it; they run as long as it lives, which is
// the whole process.

#include "core/PersistentRunner.h"

namespace Nimbra {

class CoroutineExecuter : public PersistentRunner<CoroutineExecuter> {
public:
    static constexpr const char* kObjectName = "CoroutineExecuter";
};

}  // namespace Nimbra
