#pragma once
// Starts the crash-reporting SDK: its dependency check runs in the background, the rest continues on the
// main thread; with every dependency available, uncaught exceptions are reported as fatal.
#include <memory>

#include "Platform/Services/CrashReporting.h"
#include "Scripts/Services/CrashReporting/ICrashReportingHub.h"

namespace Services::CrashReporting {

class CrashReportingHub final : public ICrashReportingHub {
public:
    // The SDK of the platform layer, or the one given (tests).
    CrashReportingHub();
    explicit CrashReportingHub(std::shared_ptr<Platform::Services::ICrashReportingSdk> sdk);

    void Initialize() override;

    // The SDK once its dependencies were found available; null before and after a failed check.
    std::shared_ptr<Platform::Services::ICrashReportingSdk> App() const { return state->app; }

private:
    // Shared with the running check, which may outlive the hub.
    struct State {
        std::shared_ptr<Platform::Services::ICrashReportingSdk> sdk;
        std::shared_ptr<Platform::Services::ICrashReportingSdk> app;
    };
    static Platform::Tasks::Task<void> InitializeAsync(std::shared_ptr<State> state);

    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Services::CrashReporting
