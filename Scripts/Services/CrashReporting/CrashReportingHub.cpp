/*
 * Runs the SDK's dependency check as a detached task and publishes the SDK through App() only when
 * the check reports Available; any other status is logged and leaves App() null.
 */
#include "Scripts/Services/CrashReporting/CrashReportingHub.h"

#include <fmt/format.h>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"

namespace Services::CrashReporting {

CrashReportingHub::CrashReportingHub() : CrashReportingHub(Platform::Services::CrashReportingServices::Sdk()) {}

CrashReportingHub::CrashReportingHub(std::shared_ptr<Platform::Services::ICrashReportingSdk> sdk) {
    if (!sdk) throw System::ArgumentNullException("sdk");
    state->sdk = std::move(sdk);
}

void CrashReportingHub::Initialize() { InitializeAsync(state).Detach(); }

// Takes the state by value so that the coroutine frame co-owns it across the await; a reference
// could dangle once the hub is destroyed.
Platform::Tasks::Task<void> CrashReportingHub::InitializeAsync(std::shared_ptr<State> state) {
    const auto status = co_await state->sdk->CheckAndFixDependenciesAsync();
    if (status != Platform::Services::DependencyStatus::Available) {
        Platform::Debug::LogError(
            fmt::format("Could not resolve all crash reporting dependencies: {0}", Platform::Services::ToText(status)));
        co_return;
    }
    state->app = state->sdk;
    state->app->ReportUncaughtExceptionsAsFatal(true);
}

} // namespace Services::CrashReporting
