/*
 * Builds each pool log line in one string and passes it to the engine log at warning or error
 * level.
 */
#include "pool/PoolLog.h"

#include <string>

#include "engine/platform/Log.h"

namespace Nimbra::PoolLog {
namespace {

void Emit(Engine::LogLevel level, std::string_view tag, std::string_view msg) {
    std::string line;
    // 4 and 2 are the lengths of "[KQ]" and ": ".
    line.reserve(4 + tag.size() + 2 + msg.size());
    line.append("[KQ]").append(tag).append(": ").append(msg);
    Engine::Log::Write(level, line);
}

}  // namespace

void W(std::string_view tag, std::string_view msg) {
    Emit(Engine::LogLevel::Warning, tag, msg);
}
void E(std::string_view tag, std::string_view msg) {
    Emit(Engine::LogLevel::Error, tag, msg);
}

}  // namespace Nimbra::PoolLog
