#pragma once
#include "Common/System/Console.h"

namespace Utils {

// Console output that sends each written line to the debug log; text without a line end is dropped.
class EngineLogWriter final : public System::TextWriter {
public:
    void Write(std::string_view) override {}
    void WriteLine(std::string_view text) override;
};

} // namespace Utils
