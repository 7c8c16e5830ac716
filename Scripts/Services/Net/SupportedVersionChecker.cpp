/*
 * Tells whether the running application's version is one the server supports: Passed starts the
 * query, and Contains awaits it and compares.
 */
#include "Scripts/Services/Net/SupportedVersionChecker.h"

#include <algorithm>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Core/Application.h"
#include "Platform/Log/Debug.h"

namespace Net {

Platform::Tasks::Task<bool> SupportedVersionChecker::Passed(Platform::Tasks::CancellationToken ct) {
    auto* serverClient = DataDrivenDevelopment::Framework::Data::EnsureNotNull(Ctx().ServerClient);
    return Contains(serverClient->SupportedVersions(std::move(ct)));
}

Platform::Tasks::Task<bool> SupportedVersionChecker::Contains(Platform::Tasks::Task<std::vector<std::string>> query) {
    const std::vector<std::string> versions = co_await query;
    const std::string version = Platform::Application::Version();
    Platform::Debug::Log("My version is " + version);
    // Whole strings are compared: 1.2.0 does not pass when the list holds only 1.2, and an empty
    // list passes no version.
    co_return std::find(versions.begin(), versions.end(), version) != versions.end();
}

} // namespace Net
