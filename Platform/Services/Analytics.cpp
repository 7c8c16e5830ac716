#include "Platform/Services/Analytics.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"

namespace Platform::Services {

namespace {
using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The running engine's instances, made on first use: both write to one file under the user's data folder.
struct Sdks {
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<IAttributionSdk> attribution;
    std::shared_ptr<JsonLinesFile> file;

    std::shared_ptr<JsonLinesFile>& DefaultFile() {
        if (!file)
            file = std::make_shared<JsonLinesFile>(
                (std::filesystem::path(Application::UserDataFolder()) / "analytics.jsonl").string());
        return file;
    }
};
} // namespace

void JsonLinesFile::Append(const std::string& line) {
    std::lock_guard guard(lock);
    if (!out.is_open()) out.open(path, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
}

void JsonLinesFile::Flush() {
    std::lock_guard guard(lock);
    if (out.is_open()) out.flush();
}

void FileAnalyticsSdk::Initialize(const std::string& apiKey) {
    initialized = !apiKey.empty();
    // The key identifies the project, it is not a secret; still, only its length is recorded.
    file->Append(Dump(Json{{"sdk", "analytics"}, {"init", true}, {"key_length", apiKey.size()}}));
}

void FileAnalyticsSdk::LogEvent(const std::string& name, const AnalyticsParams& params) {
    if (!initialized) return; // events before the start are not sent
    Json object = Json::object();
    for (const auto& entry : params) // (no structured binding: clang 14 cannot capture one)
        std::visit([&](const auto& v) { object[entry.first] = v; }, entry.second);
    file->Append(Dump(Json{{"sdk", "analytics"}, {"event", name}, {"params", object}}));
    if (logging) Debug::Log("Analytics event " + name);
}

void FileAttributionSdk::TrackEvent(const std::string& name, const AttributionParams& params) {
    Json object = Json::object();
    for (const auto& [key, value] : params)
        object[key] = value;
    file->Append(Dump(Json{{"sdk", "attribution"}, {"event", name}, {"params", object}}));
}

std::shared_ptr<IAnalyticsSdk>& AnalyticsServices::Analytics() {
    auto& sdks = Engine::CurrentService<Sdks>();
    if (!sdks.analytics) sdks.analytics = std::make_shared<FileAnalyticsSdk>(sdks.DefaultFile());
    return sdks.analytics;
}

std::shared_ptr<IAttributionSdk>& AnalyticsServices::Attribution() {
    auto& sdks = Engine::CurrentService<Sdks>();
    if (!sdks.attribution) sdks.attribution = std::make_shared<FileAttributionSdk>(sdks.DefaultFile());
    return sdks.attribution;
}

} // namespace Platform::Services
