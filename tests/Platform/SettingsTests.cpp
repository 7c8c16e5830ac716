#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Core/Application.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/Settings.h"
#include "TestSupport/EngineFixture.h"

using Platform::Storage::Settings;

TEST(SettingsStore, ValuesSurviveAReopenUnchanged) {
    TestSupport::TempFolder folder;
    const std::string tricky[] = {"it's \"quoted\"", "Привет, мир ♠", "'); DROP TABLE settings; --",
                                  std::string("a\0b", 3), ""};
    {
        Settings settings(folder.File("s.db"));
        settings.SetInt("count", -42);
        settings.SetFloat("ratio", 0.25f);
        for (int i = 0; i < 5; ++i)
            settings.SetString("text" + std::to_string(i), tricky[i]);
        settings.SetString("gone", "x");
        settings.DeleteKey("gone");
        ASSERT_TRUE(settings.Save());
        settings.SetInt("unsaved", 1);
    }
    Settings again(folder.File("s.db"));
    EXPECT_EQ(again.GetInt("count"), -42);
    EXPECT_EQ(again.GetFloat("ratio"), 0.25f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(again.GetString("text" + std::to_string(i)), tricky[i]);
    EXPECT_TRUE(again.HasKey("text4")); // a stored empty text is a value of its own
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.HasKey("unsaved"));
    EXPECT_EQ(again.GetInt("text0", 7), 7); // another type reads as the default
}

TEST(SettingsStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (std::string garbage : {std::string("this is not a database at all, just some text"),
                                std::string("SQLite format 3\0\x10\0\x01\x01", 20)}) {
        TestSupport::TempFolder folder;
        { std::ofstream(folder.File("s.db"), std::ios::binary) << garbage; }
        Platform::ScopedLogCapture log;
        Settings settings(folder.File("s.db"));
        ASSERT_TRUE(settings.MovedAside().has_value());
        EXPECT_TRUE(std::filesystem::exists(*settings.MovedAside()));
        EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), 1u);
        settings.SetInt("fresh", 1);
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(Settings(folder.File("s.db")).GetInt("fresh"), 1);
    }
}

// A path that cannot be opened (a folder, a parent that is a file) or an empty file is no damage: nothing is
// moved, nothing is reported as moved, and the store says plainly when it will not save.
TEST(SettingsStore, OpenFailuresThatAreNoDamageMoveNothing) {
    TestSupport::TempFolder folder;
    {
        std::filesystem::create_directories(folder.File("dir.db"));
        Platform::ScopedLogCapture log;
        Settings settings(folder.File("dir.db"));
        EXPECT_FALSE(settings.MovedAside().has_value());
        EXPECT_FALSE(settings.CanSave());
        EXPECT_TRUE(std::filesystem::is_directory(folder.File("dir.db")));
        ASSERT_EQ(log.Lines(Platform::LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Lines(Platform::LogLevel::Warning)[0].find("settings will not be saved"), std::string::npos);
        settings.SetInt("kept", 1);
        EXPECT_EQ(settings.GetInt("kept"), 1); // still a store in memory
        EXPECT_FALSE(settings.Save());
    }
    {
        { std::ofstream(folder.File("plain")) << "x"; }
        Platform::ScopedLogCapture log;
        Settings settings(folder.File("plain") + "/s.db");
        EXPECT_FALSE(settings.MovedAside().has_value());
        EXPECT_FALSE(settings.CanSave());
        EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), 1u);
    }
    {
        { std::ofstream(folder.File("empty.db")); }
        Platform::ScopedLogCapture log;
        Settings settings(folder.File("empty.db"));
        EXPECT_FALSE(settings.MovedAside().has_value());
        ASSERT_EQ(log.Lines(Platform::LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Lines(Platform::LogLevel::Warning)[0].find("is empty"), std::string::npos);
        settings.SetInt("fresh", 2);
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(Settings(folder.File("empty.db")).GetInt("fresh"), 2);
    }
}

TEST(ApplicationServices, DataFilesStayInsideTheDataFolderAndOnlyWebLinksOpen) {
    TestSupport::TempFolder folder;
    ::setenv("ZUZEZ_ASSETS_DIR", folder.Path().c_str(), 1);
    { std::ofstream(folder.File("store-config.txt")) << "Store\nhttps://example.invalid\n"; }
    EXPECT_EQ(Platform::Application::ReadDataFile("store-config.txt"), "Store\nhttps://example.invalid\n");
    EXPECT_EQ(Platform::Application::ReadDataFile("../etc/passwd"), std::nullopt);
    EXPECT_EQ(Platform::Application::ReadDataFile("/etc/passwd"), std::nullopt);
    EXPECT_EQ(Platform::Application::ReadDataFile("missing.txt"), std::nullopt);
    ::unsetenv("ZUZEZ_ASSETS_DIR");
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(Platform::Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Platform::Application::OpenURL("javascript:alert(1)"));
}

class DeviceId : public TestSupport::EngineFixture {};
TEST_F(DeviceId, IsMadeOnceAndKept) {
    auto id = Platform::Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Platform::Application::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(Settings(data.File("settings.db")).GetString("device_unique_identifier"), id);
}

TEST(DebugLog, EscapesControlCharactersSoOneEventIsOneLine) {
    Platform::ScopedLogCapture log;
    Platform::Debug::Log("a\nb");
    Platform::Debug::LogWarning("w");
    EXPECT_EQ(log.Lines(Platform::LogLevel::Info), (std::vector<std::string>{"a\\nb"}));
    EXPECT_EQ(log.Lines(Platform::LogLevel::Warning), (std::vector<std::string>{"w"}));
}
