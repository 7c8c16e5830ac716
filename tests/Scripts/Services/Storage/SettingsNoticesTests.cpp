#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "Platform/Storage/ProtectedValues.h"
#include "Scripts/Services/Storage/SettingsNotices.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/Unprivileged.h"

namespace {

using Platform::Storage::Settings;
using Services::Storage::SettingsNotices;

// Files of this process may grow to `bytes` while it lives: a write past that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

class SettingsNoticesTest : public TestSupport::EngineFixture {
protected:
    void Listen() {
        root->AddComponent<SettingsNotices>(Platform::Ref<UI::Popups::INotifyPopup>(&toasts, life));
        StepFrames(1);
    }
    static Settings& Store() { return Settings::Instance(); }

    TestSupport::RecordingNotifyPopup toasts;
    std::shared_ptr<Platform::LifeToken> life = std::make_shared<Platform::LifeToken>();
    const std::string notSaved = SettingsNotices::TextOf(Settings::Notice::NotSaved);
    const std::string unreadable = SettingsNotices::TextOf(Settings::Notice::SecretsUnreadable);
};

// Settings that cannot be kept are told once, whether found at start (a read-only folder, read as an
// ordinary user would) or at a save that fails later; a stored sign-in that cannot be read is told once.
TEST_F(SettingsNoticesTest, ThePlayerIsToldOnceOfSettingsThatWillNotBeKept) {
    TestSupport::TempFolder folder;
    const std::string file = folder.File("s.db");
    Settings(file).Save();
    ::chmod(folder.Path().c_str(), 0555);
    TestSupport::AsUnprivileged([&] { Settings::Install(std::make_shared<Settings>(file)); });
    ::chmod(folder.Path().c_str(), 0755);
    Listen();
    EXPECT_EQ(toasts.messages, std::vector<std::string>{notSaved});
    Store().Save();
    Store().Save();
    StepFrames(1);
    EXPECT_EQ(toasts.messages, std::vector<std::string>{notSaved});

    Store().SetString("token", std::string(Platform::Storage::ProtectedValues::Marker) + "damaged");
    EXPECT_EQ(Store().GetProtectedString("token"), std::nullopt);
    EXPECT_EQ(Store().GetProtectedString("token"), std::nullopt);
    EXPECT_EQ(toasts.messages, (std::vector<std::string>{notSaved, unreadable}));
}

TEST_F(SettingsNoticesTest, ASaveThatFailsLaterIsToldOnce) {
    Listen();
    Store().SetInt("coins", 1);
    ASSERT_TRUE(Store().Save());
    EXPECT_TRUE(toasts.messages.empty());
    Store().SetString("big", std::string(100000, 'x'));
    for (int i = 0; i < 2; ++i) {
        FileSizeLimit full(1);
        EXPECT_FALSE(Store().Save());
    }
    EXPECT_EQ(toasts.messages, std::vector<std::string>{notSaved});
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error).size(), 2u);
}

} // namespace
