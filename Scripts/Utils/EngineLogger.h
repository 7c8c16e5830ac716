#pragma once
#include "ZuzezCore/Logging/ILogger.h"

namespace Utils {

// One debug-log line per entry: "Tag: message {json of the parameters}" (null without parameters).
class EngineLogger final : public ZuzezCore::Logging::Logger::ILogger {
public:
    void Log(const ZuzezCore::Logging::Logger::ILogTaggable* logTaggable, const std::string& message,
             const ZuzezCore::Logging::Logger::LogParams* param) override;
};

} // namespace Utils
