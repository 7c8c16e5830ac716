#pragma once
#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Scene/Component.h"
#include "Scripts/Tools/Logs/EmptyLogger.h"

// Holder of the running engine's one logger, an EmptyLogger until something sets it; a new engine starts
// with an EmptyLogger again.
class StaticLogger final : public Platform::Component, public ZuzezCore::Logging::Logger::ILogger {
public:
    // InvalidOperationException while no engine runs.
    static std::shared_ptr<ZuzezCore::Logging::Logger::ILogger>& Instance() {
        return Platform::Engine::CurrentService<Holder>().instance;
    }
    void Log(const ZuzezCore::Logging::Logger::ILogTaggable*, const std::string&,
             const ZuzezCore::Logging::Logger::LogParams*) override {}
    bool Enabled() const override { return false; }

private:
    struct Holder {
        std::shared_ptr<ZuzezCore::Logging::Logger::ILogger> instance = std::make_shared<EmptyLogger>();
    };
};
