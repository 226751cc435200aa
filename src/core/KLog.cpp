#include "core/KLog.h"

#include "engine/platform/Log.h"

namespace Nimbra {
namespace {

void Emit(Engine::LogLevel level, std::string_view tag, std::string_view msg) {
    // Kept per thread, so a line allocates only when it is the longest yet.
    thread_local std::string line;
    line.clear();
    line.append(KLog::TAG).append(tag).append(": ").append(msg);
    Engine::Log::Write(level, line);
}

}  // namespace

void KLog::D(std::string_view tag, std::string_view msg) {
    Emit(Engine::LogLevel::Info, tag, msg);
}
void KLog::W(std::string_view tag, std::string_view msg) {
    Emit(Engine::LogLevel::Warning, tag, msg);
}
void KLog::E(std::string_view tag, std::string_view msg) {
    Emit(Engine::LogLevel::Error, tag, msg);
}

}  // namespace Nimbra
