/*
 * Runs the hub against a fake SDK whose dependency status the test chooses, and against a file SDK
 * whose check ends on a worker thread. Only an available result turns on fatal reporting and makes
 * App return the SDK; any other status tested logs one error and leaves App null. With the fake
 * the outcome is there when Initialize returns, while the file SDK needs the main loop to step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Services/CrashReporting.h"
#include "Scripts/Services/CrashReporting/CrashReportingHub.h"
#include "TestSupport/EngineFixture.h"

using Platform::Services::DependencyStatus;
using Services::CrashReporting::CrashReportingHub;

namespace {

class CrashReportingHubTest : public TestSupport::EngineFixture {};

TEST_F(CrashReportingHubTest, AvailableDependenciesSwitchOnFatalReporting) {
    auto sdk = std::make_shared<Platform::Services::FakeCrashReportingSdk>();
    CrashReportingHub hub(sdk);
    hub.Initialize();
    EXPECT_TRUE(sdk->fatalReporting);
    EXPECT_EQ(hub.App(), sdk);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CrashReportingHubTest, UnavailableDependenciesAreLoggedAndLeaveReportingOff) {
    for (auto status : {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableDisabled}) {
        // Both rounds share one log, so without this the second would also see the first one's
        // error.
        log.Sink().Clear();
        auto sdk = std::make_shared<Platform::Services::FakeCrashReportingSdk>();
        sdk->status = status;
        CrashReportingHub hub(sdk);
        hub.Initialize();
        EXPECT_FALSE(sdk->fatalReporting);
        EXPECT_EQ(hub.App(), nullptr);
        EXPECT_EQ(log.Lines(Platform::LogLevel::Error),
                  std::vector<std::string>{std::string("Could not resolve all crash reporting dependencies: ") +
                                           Platform::Services::ToText(status)});
    }
}

TEST_F(CrashReportingHubTest, CheckOnAWorkerThreadContinuesOnTheMainLoopAlsoAfterTheHubIsGone) {
    auto sdk = std::make_shared<Platform::Services::FileCrashReportingSdk>(data.File("crashes.log"));
    auto hub = std::make_unique<CrashReportingHub>(sdk);
    hub->Initialize();
    hub.reset(); // kept only through the running check
    // The check finishes on a worker thread: step frames until the main loop has taken it up.
    for (long i = 0; i < 100000000 && Engine().PendingWaits() > 0; ++i)
        StepFrames(1);
    // The loop can also end at its frame limit, so this tells the two endings apart.
    EXPECT_EQ(Engine().PendingWaits(), 0u);
    EXPECT_TRUE(log.Lines().empty());
    sdk->ReportUncaughtExceptionsAsFatal(false);
}

} // namespace
