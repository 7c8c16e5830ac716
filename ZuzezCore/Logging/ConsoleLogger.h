#pragma once
#include <string>

#include "ZuzezCore/Logging/ILogger.h"

namespace ZuzezCore::Logging::Logger {

// The engine's own logger: one multi-line console entry per call. One thread at a time.
class ConsoleLogger final : public ILogger {
public:
    explicit ConsoleLogger(std::string prefix);
    void Log(const ILogTaggable* logTaggable, const std::string& message, const LogParams* param) override;

private:
    std::string prefix;
    std::string builder;
};

} // namespace ZuzezCore::Logging::Logger
