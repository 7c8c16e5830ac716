#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Platform/Services/Analytics.h"
#include "Platform/Services/CrashReporting.h"
#include "TestSupport/EngineFixture.h"

using namespace Platform::Services;

namespace {
// A file that cannot be opened reads as "", just like an empty one, so the check before the flush
// holds in both cases.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(AnalyticsStandIn, WritesOneJsonLinePerEventInParameterOrder) {
    TestSupport::TempFolder folder;
    auto file = std::make_shared<JsonLinesFile>(folder.File("a.jsonl"));
    FileAnalyticsSdk analytics(file);
    FileAttributionSdk attribution(file);
    analytics.LogEvent("early", {}); // before Initialize: not sent
    // Only the length of the key, 32 characters, reaches the file; the key itself does not.
    analytics.Initialize("0123456789abcdef0123456789abcdef");
    analytics.LogEvent("game_search_started", {{"user_id", 7}, {"players_count", 4}, {"transferability", true}});
    attribution.TrackEvent("ad_shown", {});
    EXPECT_EQ(Read(folder.File("a.jsonl")), ""); // buffered until flushed
    file->Flush();
    EXPECT_EQ(Read(folder.File("a.jsonl")),
              "{\"sdk\":\"analytics\",\"init\":true,\"key_length\":32}\n"
              "{\"sdk\":\"analytics\",\"event\":\"game_search_started\",\"params\":{\"user_id\":7,\"players_count\":4,"
              "\"transferability\":true}}\n"
              "{\"sdk\":\"attribution\",\"event\":\"ad_shown\",\"params\":{}}\n");
}

class CrashStandIn : public TestSupport::EngineFixture {};

TEST_F(CrashStandIn, DependencyCheckCompletesOnTheMainLoop) {
    FileCrashReportingSdk sdk(data.File("crashes.log"));
    auto check = sdk.CheckAndFixDependenciesAsync();
    // The check finishes on a worker thread: step frames until it has (the cap only guards a hang).
    for (long i = 0; i < 100000000 && !check.IsCompleted(); ++i)
        StepFrames(1);
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Result(), DependencyStatus::Available);

    FileCrashReportingSdk missing("/nonexistent-folder/crashes.log");
    auto failed = missing.CheckAndFixDependenciesAsync();
    for (long i = 0; i < 100000000 && !failed.IsCompleted(); ++i)
        StepFrames(1);
    EXPECT_EQ(failed.Result(), DependencyStatus::UnavailableMissing);
}

TEST(CrashStandInDeath, UncaughtExceptionIsWrittenToTheCrashFile) {
    TestSupport::TempFolder folder;
    std::string path = folder.File("crashes.log");
    GTEST_FLAG_SET(death_test_style, "fast"); // the child writes into this test's folder
    // An exception leaving a thread's function ends the process through std::terminate, so it must
    // happen in the child. The empty pattern accepts whatever the child prints.
    EXPECT_DEATH(
        {
            FileCrashReportingSdk sdk(path);
            sdk.ReportUncaughtExceptionsAsFatal(true);
            std::thread([] { throw System::InvalidOperationException("boom\nsecond line"); }).join();
        },
        "");
    EXPECT_EQ(Read(path), "fatal: System.InvalidOperationException: boom\\nsecond line\n");
}
