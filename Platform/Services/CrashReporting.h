#pragma once
// Stand-in for the crash-reporting SDK: an asynchronous dependency check on a worker thread, and uncaught
// exceptions written to a crash file before the process ends.
#include <functional>
#include <memory>
#include <string>

#include "Platform/Tasks/Task.h"

namespace Platform::Services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
const char* ToText(DependencyStatus status);

class ICrashReportingSdk {
public:
    virtual ~ICrashReportingSdk() = default;
    // Completes on the main thread (the check itself may run elsewhere).
    virtual Tasks::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual void ReportUncaughtExceptionsAsFatal(bool on) = 0;
};

class FileCrashReportingSdk final : public ICrashReportingSdk {
public:
    // `crashFile` receives one line per uncaught exception.
    explicit FileCrashReportingSdk(std::string crashFile);
    Tasks::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void ReportUncaughtExceptionsAsFatal(bool on) override;
    const std::string& CrashFile() const { return crashFile; }

private:
    std::string crashFile;
};

// Scripted for tests.
class FakeCrashReportingSdk final : public ICrashReportingSdk {
public:
    DependencyStatus status = DependencyStatus::Available;
    bool fatalReporting = false;
    Tasks::Task<DependencyStatus> CheckAndFixDependenciesAsync() override {
        return Tasks::Task<DependencyStatus>::FromResult(status);
    }
    void ReportUncaughtExceptionsAsFatal(bool on) override { fatalReporting = on; }
};

// The running engine's crash-reporting SDK (a service slot: each engine makes its own, writing to the data
// folder of its time, unless one is set).
class CrashReportingServices {
public:
    static std::shared_ptr<ICrashReportingSdk> Sdk();
    static void SetSdk(std::shared_ptr<ICrashReportingSdk> sdk);
};

} // namespace Platform::Services
