#include "Common/System/Console.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

namespace System {

namespace {
class StdoutWriter final : public TextWriter {
public:
    void Write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
    void WriteLine(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

// All constant-initialised: no first-use guard on the way of a line. No installed writer is standard output.
constinit StdoutWriter standardOutput;
constinit std::mutex lock;
constinit std::shared_ptr<TextWriter> installed;
// Advanced by every change of writer.
constinit std::atomic<std::uint64_t> generation{1};

// Each thread keeps the writer it last wrote to, so a line (every received integer writes one) costs a read
// of the generation, not a lock and a reference count. A replaced writer is let go at that thread's next line.
// The generation and the target are plain thread-local values, read without a first-use guard; only the
// owning reference, taken when the writer changes, has a destructor.
thread_local std::uint64_t keptGeneration = 0;
thread_local TextWriter* keptTarget = nullptr;
thread_local std::shared_ptr<TextWriter> keptWriter;

[[gnu::noinline]] TextWriter& Refresh() {
    std::lock_guard guard(lock);
    keptWriter = installed;
    keptTarget = installed ? installed.get() : &standardOutput;
    keptGeneration = generation.load(std::memory_order_relaxed);
    return *keptTarget;
}

inline TextWriter& Writer() {
    if (keptGeneration != generation.load(std::memory_order_acquire)) [[unlikely]]
        return Refresh();
    return *keptTarget;
}
} // namespace

void Console::Write(std::string_view text) { Writer().Write(text); }
void Console::WriteLine(std::string_view text) { Writer().WriteLine(text); }

void Console::SetOut(std::shared_ptr<TextWriter> writer) {
    std::lock_guard guard(lock);
    installed = std::move(writer);
    generation.fetch_add(1, std::memory_order_release);
}

std::shared_ptr<TextWriter> Console::Out() {
    std::lock_guard guard(lock);
    // Standard output is shared without an owner: it lives as long as the process.
    return installed ? installed : std::shared_ptr<TextWriter>(std::shared_ptr<TextWriter>(), &standardOutput);
}

void Console::ResetOut() { SetOut(nullptr); }

} // namespace System
