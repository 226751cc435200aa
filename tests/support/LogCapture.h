#pragma once
// Captures every log line for the lifetime of the object and keeps stderr
// quiet meanwhile, so tests can assert on exact messages.

#include <memory>

#include "engine/platform/Log.h"

namespace NimbraTest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    Engine::CapturingLogSink& sink() { return *_sink; }
    bool Has(std::string_view line) const { return _sink->Contains(line); }
    bool Has(Engine::LogLevel level, std::string_view line) const {
        return _sink->Contains(level, line);
    }
    bool HasPart(std::string_view part) const { return _sink->ContainsPart(part); }

private:
    std::shared_ptr<Engine::CapturingLogSink> _sink;
};

}  // namespace NimbraTest
