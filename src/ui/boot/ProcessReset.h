#pragma once
// The counterpart of the boot flow for tests and benchmarks that start the
// game in process more than once: puts every game-wide manager back to what a
// new process starts from (the engine's application paths excepted).

namespace Nimbra {

void ResetGameProcessForTests();

}  // namespace Nimbra
