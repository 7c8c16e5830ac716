#include "Common/System/Console.h"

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

std::mutex& OutLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<TextWriter>& Current() {
    static std::shared_ptr<TextWriter> writer = std::make_shared<StdoutWriter>();
    return writer;
}
} // namespace

void Console::Write(std::string_view text) { Out()->Write(text); }
void Console::WriteLine(std::string_view text) { Out()->WriteLine(text); }

void Console::SetOut(std::shared_ptr<TextWriter> writer) {
    std::lock_guard guard(OutLock());
    Current() = writer ? std::move(writer) : std::make_shared<StdoutWriter>();
}

std::shared_ptr<TextWriter> Console::Out() {
    std::lock_guard guard(OutLock());
    return Current();
}

void Console::ResetOut() { SetOut(nullptr); }

} // namespace System
