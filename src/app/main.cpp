// The game binary: plays in a window, or runs headless as the test driver.
// The start-up's phases and the finish are the launcher's (app/Launcher.h).

#include <string>
#include <vector>

#include "app/Launcher.h"

int main(int argc, char** argv) {
    Nimbra::App::Launcher launcher;
    if (auto exit = launcher.Start(std::vector<std::string>(argv + 1, argv + argc))) return *exit;
    return launcher.Finish(launcher.driver().Run());
}
