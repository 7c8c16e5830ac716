/*
 * Serves where a logger object is needed but no output is; Enabled lets callers skip building a
 * message.
 */
#pragma once
#include "ZuzezCore/Logging/ILogger.h"

// Drops every entry.
class EmptyLogger final : public ZuzezCore::Logging::Logger::ILogger {
public:
    void Log(const ZuzezCore::Logging::Logger::ILogTaggable*, const std::string&,
             const ZuzezCore::Logging::Logger::LogParams*) override {}
    bool Enabled() const override { return false; }
};
