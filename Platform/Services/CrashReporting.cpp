/*
 * Checks that the crash file's folder can be written and, once switched on, appends a line for an
 * uncaught exception before the process dies. The check runs on its own thread while a coroutine
 * polls for its answer. Crash writing goes through a process-wide terminate handler that shares a
 * static path with the SDK object: a filled path means reporting is on, an empty one means it is
 * off.
 */
#include "Platform/Services/CrashReporting.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <string_view>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"
#include "Platform/Core/Application.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/Tasks/Awaitables.h"

namespace Platform::Services {

namespace {
std::string& CrashPath() {
    static std::string path;
    return path;
}

void WriteCrash(std::string_view text) {
    if (CrashPath().empty()) return;
    if (std::FILE* f = std::fopen(CrashPath().c_str(), "a")) {
        std::fprintf(f, "fatal: %.*s\n", static_cast<int>(text.size()), text.data());
        std::fclose(f);
    }
}

// The handler that was installed before ours. OnTerminate chains to it, and aborts by itself if
// there is none or it returns.
std::terminate_handler previous = nullptr;

[[noreturn]] void OnTerminate() {
    if (auto error = std::current_exception())
        WriteCrash(System::EscapeControl(System::ToStringOf(error)));
    else
        WriteCrash("terminate without an exception");
    if (previous) previous();
    std::abort();
}

// The coroutine frame holds its own shared pointer, so the future outlives the caller. The
// zero-second wait only asks for the state and does not block the polling thread.
Tasks::Task<DependencyStatus> AwaitCheck(std::shared_ptr<std::future<DependencyStatus>> check) {
    auto ready = [check] { return check->wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    co_await Tasks::WaitUntil(ready);
    co_return check->get();
}
} // namespace

const char* ToText(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

FileCrashReportingSdk::FileCrashReportingSdk(std::string crashFile) : crashFile(std::move(crashFile)) {}

Tasks::Task<DependencyStatus> FileCrashReportingSdk::CheckAndFixDependenciesAsync() {
    // The check runs off the main thread; the task resumes on the main loop once it is ready.
    auto folder = std::filesystem::path(crashFile).parent_path().string();
    // Any access failure, an absent folder as well as a read-only one, gives UnavailableMissing.
    auto check = std::make_shared<std::future<DependencyStatus>>(std::async(std::launch::async, [folder] {
        return ::access(folder.c_str(), W_OK) == 0 ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    }));
    return AwaitCheck(std::move(check));
}

void FileCrashReportingSdk::ReportUncaughtExceptionsAsFatal(bool on) {
    if (on) {
        CrashPath() = crashFile;
        auto current = std::set_terminate(OnTerminate);
        // Switching on twice gets our own handler back here; storing it would make OnTerminate
        // call itself without end.
        if (current != OnTerminate) previous = current;
    } else {
        // The handler stays installed: without a path WriteCrash returns at once, and the earlier
        // handler still runs.
        CrashPath().clear();
    }
}

namespace {
ServiceSlot<ICrashReportingSdk>& Slot() {
    static ServiceSlot<ICrashReportingSdk> slot([] {
        return std::make_shared<FileCrashReportingSdk>(
            (std::filesystem::path(Application::UserDataFolder()) / "crashes.log").string());
    });
    return slot;
}
} // namespace

std::shared_ptr<ICrashReportingSdk> CrashReportingServices::Sdk() { return Slot().Shared(); }
void CrashReportingServices::SetSdk(std::shared_ptr<ICrashReportingSdk> sdk) { Slot().Set(std::move(sdk)); }

} // namespace Platform::Services
