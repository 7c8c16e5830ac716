#pragma once
// Stand-ins for the product-analytics and attribution SDKs: named events with parameters, written as JSON
// lines to a local file. Recording fakes serve the tests.
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Services {

using AnalyticsValue = std::variant<int, bool, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
using AttributionParams = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Initialize(const std::string& apiKey) = 0;
    virtual void EnableAutomaticSessionEvents(bool on) = 0;
    virtual void EnableLogging(bool on) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void TrackEvent(const std::string& name, const AttributionParams& params) = 0;
};

// One JSON object per line: {"sdk":...,"event":...,"params":{...}} in parameter order. Buffered: written out
// when the buffer fills, on Flush() and when the file object goes.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path) : path(std::move(path)) {}
    void Append(const std::string& line);
    void Flush();
    const std::string& Path() const { return path; }

private:
    std::mutex lock;
    std::string path;
    std::ofstream out;
};

class FileAnalyticsSdk final : public IAnalyticsSdk {
public:
    explicit FileAnalyticsSdk(std::shared_ptr<JsonLinesFile> file) : file(std::move(file)) {}
    void Initialize(const std::string& apiKey) override;
    void EnableAutomaticSessionEvents(bool on) override { sessionEvents = on; }
    void EnableLogging(bool on) override { logging = on; }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    std::shared_ptr<JsonLinesFile> file;
    bool initialized = false, sessionEvents = false, logging = false;
};

class FileAttributionSdk final : public IAttributionSdk {
public:
    explicit FileAttributionSdk(std::shared_ptr<JsonLinesFile> file) : file(std::move(file)) {}
    void TrackEvent(const std::string& name, const AttributionParams& params) override;

private:
    std::shared_ptr<JsonLinesFile> file;
};

class RecordingAnalyticsSdk final : public IAnalyticsSdk {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
        bool operator==(const Event&) const = default;
    };
    void Initialize(const std::string& key) override { apiKey = key; }
    void EnableAutomaticSessionEvents(bool on) override { sessionEvents = on; }
    void EnableLogging(bool on) override { logging = on; }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override { events.push_back({name, params}); }

    std::string apiKey;
    bool sessionEvents = false, logging = false;
    std::vector<Event> events;
};

class RecordingAttributionSdk final : public IAttributionSdk {
public:
    struct Event {
        std::string name;
        AttributionParams params;
        bool operator==(const Event&) const = default;
    };
    void TrackEvent(const std::string& name, const AttributionParams& params) override {
        events.push_back({name, params});
    }
    std::vector<Event> events;
};

// The SDK instances the running engine uses; files under the user's data folder unless replaced (tests). A new
// engine starts with fresh ones; InvalidOperationException when no engine runs.
class AnalyticsServices {
public:
    static std::shared_ptr<IAnalyticsSdk>& Analytics();
    static std::shared_ptr<IAttributionSdk>& Attribution();
};

} // namespace Platform::Services
