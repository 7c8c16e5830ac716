#pragma once
// The engine's debug log: info, warning and error channels, one line per event, pluggable sinks.
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // `line` has its control characters escaped already.
    virtual void Write(LogLevel level, std::string_view line) = 0;
    virtual void Flush() {}
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // The exception's text form on the error channel.
    static void LogException(const std::exception_ptr& error);
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Back to the single stderr sink.
    static void ResetSinks();
    static void Flush();
};

class StderrLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Buffered file sink; flushed on Flush(), on errors and when destroyed.
class FileLogSink final : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view line) override;
    void Flush() override;
    bool IsOpen() const { return file != nullptr; }

private:
    std::mutex lock;
    std::FILE* file = nullptr;
};

// Keeps every line, for tests.
class MemoryLogSink final : public ILogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
        bool operator==(const Entry&) const = default;
    };
    void Write(LogLevel level, std::string_view line) override;
    std::vector<Entry> Entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    std::vector<std::string> Lines() const;
    void Clear();

private:
    mutable std::mutex lock;
    std::vector<Entry> entries;
};

// Installs a MemoryLogSink as the only sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink& Sink() { return *sink; }
    std::vector<std::string> Lines() const { return sink->Lines(); }
    std::vector<std::string> Lines(LogLevel level) const { return sink->Lines(level); }

private:
    std::shared_ptr<MemoryLogSink> sink;
};

} // namespace Platform
