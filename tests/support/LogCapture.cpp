/*
 * Collects log lines in memory while it lives, with stderr silenced; destruction removes the sink
 * and turns stderr on.
 */
#include "support/LogCapture.h"

namespace NimbraTest {

LogCapture::LogCapture() : _sink(std::make_shared<Engine::CapturingLogSink>()) {
    Engine::Log::SetStderrEnabled(false);
    Engine::Log::AddSink(_sink);
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveSink(_sink);
    Engine::Log::SetStderrEnabled(true);
}

}  // namespace NimbraTest
