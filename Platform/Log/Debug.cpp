/*
 * Fans each log line out to a process-wide list of sinks that starts with one stderr sink.
 * Debug::Write escapes the text once, then hands it to every sink in a snapshot of the list. The
 * list has its own lock, and the file and memory sinks each lock their own data. A scoped capture
 * swaps the whole list for a memory sink.
 */
#include "Platform/Log/Debug.h"

#include <algorithm>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"

namespace Platform {

namespace {
struct Sinks {
    std::mutex lock;
    std::vector<std::shared_ptr<ILogSink>> list{std::make_shared<StderrLogSink>()};
};
Sinks& State() {
    static Sinks sinks;
    return sinks;
}
// Copies the list under the lock so that callers write after it is released; a sink that logs or
// changes the list then does not deadlock on it. The copied pointers keep a sink alive through a
// write even if another thread removes it meanwhile.
std::vector<std::shared_ptr<ILogSink>> Snapshot() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.list;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}
} // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    std::string line = System::EscapeControl(text);
    for (auto& sink : Snapshot())
        sink->Write(level, line);
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::LogException(const std::exception_ptr& error) { Write(LogLevel::Error, System::ToStringOf(error)); }

void Debug::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.list.push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    // A sink added twice loses both entries.
    std::erase(s.list, sink);
}

void Debug::ResetSinks() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.list = {std::make_shared<StderrLogSink>()};
}

void Debug::Flush() {
    for (auto& sink : Snapshot())
        sink->Flush();
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    // Info lines carry no tag, others do: a warning "low" prints as "[warning] low". The line is
    // built whole so that it goes out in one fwrite.
    std::string out = level == LogLevel::Info ? std::string() : std::string("[") + LevelName(level) + "] ";
    out.append(line);
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
}

FileLogSink::FileLogSink(const std::string& path) : file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file) std::fclose(file);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard guard(lock);
    // A path that could not be opened leaves file null, and its lines are dropped.
    if (!file) return;
    // The view need not end in a null character, so its length bounds the print.
    std::fprintf(file, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    if (level == LogLevel::Error) std::fflush(file);
}

void FileLogSink::Flush() {
    std::lock_guard guard(lock);
    if (file) std::fflush(file);
}

void MemoryLogSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard guard(lock);
    entries.push_back({level, std::string(line)});
}

std::vector<MemoryLogSink::Entry> MemoryLogSink::Entries() const {
    std::lock_guard guard(lock);
    return entries;
}

std::vector<std::string> MemoryLogSink::Lines(LogLevel level) const {
    std::lock_guard guard(lock);
    std::vector<std::string> out;
    for (auto& e : entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

std::vector<std::string> MemoryLogSink::Lines() const {
    std::lock_guard guard(lock);
    std::vector<std::string> out;
    for (auto& e : entries)
        out.push_back(e.text);
    return out;
}

void MemoryLogSink::Clear() {
    std::lock_guard guard(lock);
    entries.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink(std::make_shared<MemoryLogSink>()) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.list = {sink};
}

// Leaves a single fresh stderr sink, whatever the list held before the capture.
ScopedLogCapture::~ScopedLogCapture() { Debug::ResetSinks(); }

} // namespace Platform
