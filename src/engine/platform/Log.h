#pragma once
// The platform log: three levels, lines handed to pluggable sinks.
// The game reaches it only through Nimbra::KLog; the engine logs its own
// faults here directly. Safe to call from any thread.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// One letter per level, as written by the stderr and file sinks ("D", "W", "E").
char LogLevelLetter(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    // Called with the exact line, without a trailing newline, under the log's lock.
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Writes "L line" to stderr; the default sink.
class StderrLogSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Appends "L line" to a file, flushed after every line so a crash loses nothing.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return _file != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* _file = nullptr;
};

// Keeps every line in memory; tests read what was logged.
class CapturingLogSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };
    void Write(LogLevel level, std::string_view line) override;
    std::vector<Entry> Entries() const;
    // True when some line equals `line` exactly (at `level`, when given).
    bool Contains(std::string_view line) const;
    bool Contains(LogLevel level, std::string_view line) const;
    // True when some line contains `part`.
    bool ContainsPart(std::string_view part) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view line);
    // Engine code's short forms: the line is tag + ": " + msg.
    static void I(std::string_view tag, std::string_view msg);
    static void W(std::string_view tag, std::string_view msg);
    static void E(std::string_view tag, std::string_view msg);
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // The stderr sink is on by default; tests and quiet tools may turn it off.
    static void SetStderrEnabled(bool enabled);
    // Lines below `minimum` skip the stderr sink (default: every level);
    // the other sinks still get every line.
    static void SetStderrLevel(LogLevel minimum);
};

// Adds a sink for the lifetime of the object.
class ScopedLogSink {
public:
    explicit ScopedLogSink(std::shared_ptr<LogSink> sink) : _sink(std::move(sink)) {
        Log::AddSink(_sink);
    }
    ~ScopedLogSink() { Log::RemoveSink(_sink); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    std::shared_ptr<LogSink> _sink;
};

}  // namespace Engine
