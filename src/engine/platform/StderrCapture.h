#pragma once
// Catches what C libraries print straight to the process's stderr while one
// call runs (the audio library's device probing prints a dozen lines on a
// machine without sound), so that the binary can route it through the log.
// main() wraps the backends' start-up in one. Main thread; not nestable.

#include <string>

namespace Engine {

class StderrCapture {
public:
    // Starts catching when `active`; an inactive capture catches nothing.
    explicit StderrCapture(bool active);
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Gives stderr back and returns what was printed meanwhile ("" when
    // inactive, or when the capture could not be set up).
    std::string Finish();

private:
    int _saved = -1;  // the real stderr, while catching
    int _file = -1;   // where it goes meanwhile
};

}  // namespace Engine
