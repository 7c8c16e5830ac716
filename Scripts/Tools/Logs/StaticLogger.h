#pragma once
#include <memory>

#include "Platform/Scene/Component.h"
#include "Scripts/Tools/Logs/EmptyLogger.h"

// Holder of the process-wide logger, an EmptyLogger until something sets it.
class StaticLogger final : public Platform::Component, public ZuzezCore::Logging::Logger::ILogger {
public:
    static std::shared_ptr<ZuzezCore::Logging::Logger::ILogger>& Instance() {
        static std::shared_ptr<ZuzezCore::Logging::Logger::ILogger> instance = std::make_shared<EmptyLogger>();
        return instance;
    }
    void Log(const ZuzezCore::Logging::Logger::ILogTaggable*, const std::string&,
             const ZuzezCore::Logging::Logger::LogParams*) override {}
    bool Enabled() const override { return false; }
};
