/*
 * Turns a tagged log entry and its optional parameters into one line of the debug log.
 */
#include "Scripts/Utils/EngineLogger.h"

#include <nlohmann/json.hpp>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"

namespace Utils {

void EngineLogger::Log(const ZuzezCore::Logging::Logger::ILogTaggable* logTaggable, const std::string& message,
                       const ZuzezCore::Logging::Logger::LogParams* param) {
    // The tag is required, so a null one throws before anything is logged.
    if (!logTaggable) throw System::NullReferenceException();
    std::string json = "null";
    if (param) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *param)
            object[key] = value;
        // Compact output keeps the entry on one line; invalid UTF-8 is replaced instead of making
        // dump throw.
        json = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    Platform::Debug::Log(logTaggable->Tag() + ": " + message + " " + json);
}

} // namespace Utils
