#pragma once
// The process console. Its output writer can be replaced (the game sends console lines to its debug log).
#include <memory>
#include <string>
#include <string_view>

namespace System {

class TextWriter {
public:
    virtual ~TextWriter() = default;
    // Text without a line end.
    virtual void Write(std::string_view text) = 0;
    // One line; the line end is the writer's own.
    virtual void WriteLine(std::string_view text) = 0;
};

class Console {
public:
    static void Write(std::string_view text);
    static void WriteLine(std::string_view text);
    static void SetOut(std::shared_ptr<TextWriter> writer);
    static std::shared_ptr<TextWriter> Out();
    // Standard output again, for tests.
    static void ResetOut();
};

} // namespace System
