#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "Platform/Core/Application.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/Settings.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Unprivileged.h"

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

namespace {
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
void Sql(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}
} // namespace

// A file damaged in a table page, found with changes still in its write-ahead log (as after a crash): it is
// moved aside with its log exactly as found, neither checkpointed into the file nor deleted.
TEST(SettingsStore, ADamagedFileIsKeptWithItsWriteAheadLogAsFound) {
    TestSupport::TempFolder folder;
    const std::string file = folder.File("s.db"), original = folder.File("original.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(original.c_str(), &db), SQLITE_OK);
        Sql(db, "PRAGMA journal_mode=WAL; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                "NULL, value);");
        Sql(db, "BEGIN;");
        for (int i = 0; i < 300; ++i)
            Sql(db, "INSERT INTO settings VALUES ('key" + std::to_string(1000 + i) + "', 2, '" + std::string(100, 'v') +
                        "');");
        Sql(db, "COMMIT;");
        Sql(db, "PRAGMA wal_checkpoint(TRUNCATE);");
        Sql(db, "PRAGMA wal_autocheckpoint=0;");
        Sql(db, "UPDATE settings SET value = 'changed' WHERE key = 'key1000';");
        // Copied while the connection is open: the change is only in the log.
        std::filesystem::copy_file(original, file);
        std::filesystem::copy_file(original + "-wal", file + "-wal");
        sqlite3_close(db);
    }
    const std::string wal = Bytes(file + "-wal");
    ASSERT_GT(wal.size(), 0u);
    {
        // Every page past the schema and the two roots turns to garbage; the log holds the one it changed.
        const auto size = std::filesystem::file_size(file);
        ASSERT_GT(size, 8 * 4096u);
        std::fstream damage(file, std::ios::binary | std::ios::in | std::ios::out);
        damage.seekp(3 * 4096);
        damage << std::string(size - 3 * 4096, '\xFF');
    }
    const std::string damaged = Bytes(file);

    Platform::ScopedLogCapture log;
    Settings settings(file);
    ASSERT_TRUE(settings.MovedAside().has_value()) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(Bytes(*settings.MovedAside()) == damaged) << "the damaged file was written to";
    EXPECT_TRUE(std::filesystem::exists(*settings.MovedAside() + "-wal"));
    EXPECT_TRUE(Bytes(*settings.MovedAside() + "-wal") == wal) << "the write-ahead log was changed";
    EXPECT_TRUE(settings.CanSave());
    EXPECT_FALSE(settings.HasKey("key1000"));
    settings.SetInt("fresh", 1);
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(Settings(file).GetInt("fresh"), 1);
}

// A healthy file that may not be written, because its folder or the file itself is read-only, is read whole
// and nothing is saved; the store says so from the start with the real reason, and the player is to be told.
// The modes bind as for an ordinary user (see AsUnprivileged).
TEST(SettingsStore, AReadableFileThatMayNotBeWrittenIsReadAndReportedUnsaveable) {
    struct Case {
        std::string name;
        bool folderReadOnly;
        std::string reason;
    };
    TestSupport::TempFolder top;
    for (const Case& c : {Case{"folder", true, "the folder {} cannot be written: Permission denied"},
                          Case{"file", false, "the file cannot be written: Permission denied"}}) {
        const std::string folder = top.File(c.name), file = folder + "/s.db";
        {
            Settings settings(file);
            settings.SetString("user", "Вася");
            settings.SetInt("coins", 1500);
            ASSERT_TRUE(settings.Save());
        }
        ASSERT_FALSE(std::filesystem::exists(file + "-shm")) << c.name; // a clean close leaves the file alone
        ::chmod(c.folderReadOnly ? folder.c_str() : file.c_str(), c.folderReadOnly ? 0555 : 0444);
        std::unique_ptr<Settings> settings;
        Platform::ScopedLogCapture log;
        TestSupport::AsUnprivileged([&] { settings = std::make_unique<Settings>(file); });
        ::chmod(c.folderReadOnly ? folder.c_str() : file.c_str(), c.folderReadOnly ? 0755 : 0644);
        EXPECT_EQ(settings->GetString("user"), "Вася") << c.name;
        EXPECT_EQ(settings->GetInt("coins"), 1500) << c.name;
        EXPECT_FALSE(settings->CanSave()) << c.name;
        EXPECT_FALSE(settings->MovedAside().has_value()) << c.name;
        std::string reason = c.reason;
        if (auto at = reason.find("{}"); at != std::string::npos) reason.replace(at, 2, folder);
        EXPECT_EQ(log.Lines(Platform::LogLevel::Warning),
                  std::vector<std::string>{"Settings file " + file + " can only be read (" + reason +
                                           "); settings will not be saved"})
            << c.name;
        EXPECT_EQ(settings->Notices(), std::vector<Settings::Notice>{Settings::Notice::NotSaved}) << c.name;
        EXPECT_FALSE(settings->Save()) << c.name;
        EXPECT_EQ(settings->Notices().size(), 1u) << c.name; // told once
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
