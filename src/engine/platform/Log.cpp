/*
 * Sends each log line to stderr and to every added sink, in the order they were added. One lock in
 * the shared state covers the sink list, the stderr settings and the writes themselves, so lines
 * from different threads do not mix and a slow sink holds up every thread that logs. The tagged
 * short forms build their line first and then go through the same Write.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

struct LogState {
    // Recursive, so a sink that logs from within its own Write does not deadlock on its own
    // thread.
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    StderrLogSink stderrSink;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen at exit
    return *state;
}

}  // namespace

char LogLevelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return 'D';
        case LogLevel::Warning:
            return 'W';
        case LogLevel::Error:
            return 'E';
    }
    // Reached only by a value cast from outside the enum.
    return '?';
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%c %.*s\n", LogLevelLetter(level), static_cast<int>(line.size()),
                 line.data());
}

// Append mode keeps what earlier runs wrote. A failed open leaves a null handle, which IsOpen()
// shows and Write and the destructor check.
FileLogSink::FileLogSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (!_file) return;
    std::fprintf(_file, "%c %.*s\n", LogLevelLetter(level), static_cast<int>(line.size()),
                 line.data());
    std::fflush(_file);
}

void CapturingLogSink::Write(LogLevel level, std::string_view line) {
    // The sink needs its own lock because the reading methods are called directly, without the
    // log's lock.
    std::lock_guard lock(_mutex);
    _entries.push_back({level, std::string(line)});
}

std::vector<CapturingLogSink::Entry> CapturingLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    // A copy made under the lock, so the caller can walk it while other threads go on logging.
    return _entries;
}

bool CapturingLogSink::Contains(std::string_view line) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.line == line; });
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view line) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.level == level && e.line == line; });
}

bool CapturingLogSink::ContainsPart(std::string_view part) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.line.find(part) != std::string::npos; });
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Relies on the enum's order, Info < Warning < Error: with the minimum at Warning, Info lines
    // skip stderr but still reach the sinks below.
    if (s.stderrEnabled && level >= s.stderrLevel) s.stderrSink.Write(level, line);
    for (auto& sink : s.sinks) sink->Write(level, line);
}

static void WriteTagged(LogLevel level, std::string_view tag, std::string_view msg) {
    std::string line;
    line.reserve(tag.size() + 2 + msg.size());
    line.append(tag).append(": ").append(msg);
    Log::Write(level, line);
}

void Log::I(std::string_view tag, std::string_view msg) {
    WriteTagged(LogLevel::Info, tag, msg);
}
void Log::W(std::string_view tag, std::string_view msg) {
    WriteTagged(LogLevel::Warning, tag, msg);
}
void Log::E(std::string_view tag, std::string_view msg) {
    WriteTagged(LogLevel::Error, tag, msg);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Duplicates are not checked: a sink added twice gets each line twice.
    s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Removes every entry for this sink, so one call undoes repeated adds.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetStderrLevel(LogLevel minimum) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = minimum;
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

}  // namespace Engine
