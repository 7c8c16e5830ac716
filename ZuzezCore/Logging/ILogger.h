#pragma once
// What the rules engine asks of its host for logging: a structured logger and a plain line log.
#include <string>
#include <utility>
#include <vector>

namespace ZuzezCore::Logging::Logger {

// Named text parameters, in the order they were added.
using LogParams = std::vector<std::pair<std::string, std::string>>;

class ILogTaggable {
public:
    virtual ~ILogTaggable() = default;
    virtual std::string Tag() const = 0;
};

class ILogger {
public:
    virtual ~ILogger() = default;
    // `logTaggable` is required; `param` may be absent.
    virtual void Log(const ILogTaggable* logTaggable, const std::string& message, const LogParams* param) = 0;
    // False when every entry would be dropped: callers then build none.
    virtual bool Enabled() const { return true; }
};

class ILog {
public:
    virtual ~ILog() = default;
    virtual void Log(const std::string& message) = 0;
    // False when every line would be dropped: callers then build none.
    virtual bool Enabled() const { return true; }
};

} // namespace ZuzezCore::Logging::Logger
