#include "core/KLog.h"

#include "engine/platform/Log.h"

namespace Nimbra {
namespace {

void Emit(Engine::LogLevel level, std::string_view tag, std::string_view msg) {
    std::string line;
    line.reserve(KLog::TAG.size() + tag.size() + 2 + msg.size());
    line.append(KLog::TAG).append(tag).append(": ").append(msg);
    Engine::Log::Write(level, line);
}

}  // namespace

void KLog::D(std::string_view tag, std::string_view msg) { Emit(Engine::LogLevel::Info, tag, msg); }
void KLog::W(std::string_view tag, std::string_view msg) {
    Emit(Engine::LogLevel::Warning, tag, msg);
}
void KLog::E(std::string_view tag, std::string_view msg) { Emit(Engine::LogLevel::Error, tag, msg); }

}  // namespace Nimbra
