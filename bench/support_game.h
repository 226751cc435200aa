#pragma once
// For benchmarks that start the whole game in process: puts every game
// singleton back to what a new process starts from.

namespace NimbraBench {

void ForgetProcess();

}  // namespace NimbraBench
