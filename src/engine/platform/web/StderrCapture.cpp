// In the browser stderr is the console, and redirecting its descriptor would
// cut off every later line: the capture never catches anything here.
#include "engine/platform/StderrCapture.h"

namespace Engine {

StderrCapture::StderrCapture(bool) {
    _saved = _file = -1;
}

StderrCapture::~StderrCapture() = default;

std::string StderrCapture::Finish() {
    return {};
}

}  // namespace Engine
