/*
 * Checks that secrets are stored encrypted, survive a restart and are never lost to a bad key
 * file. ProtectedValues turns text into a marked, encrypted string with a key kept in its own
 * file; Settings uses such a key file beside its database, named after it with ".key" added. The
 * tests open and close stores in inner scopes to imitate restarts, and read the raw files to see
 * what is really on disk. A failed decryption shows as nullopt, which is distinct from a stored
 * empty string.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Platform/Storage/ProtectedValues.h"
#include "Platform/Storage/SecureRandom.h"
#include "Platform/Storage/Settings.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Unprivileged.h"

using namespace Platform::Storage;

TEST(ProtectedValuesTest, RoundTripsWithAFreshNonceAndRefusesWhatDoesNotDecrypt) {
    TestSupport::TempFolder folder;
    ProtectedValues values(folder.File("k"));
    auto a = values.Protect("secret-token"), b = values.Protect("secret-token");
    EXPECT_NE(a, b);
    EXPECT_TRUE(ProtectedValues::IsProtected(a));
    EXPECT_EQ(a.find("secret"), std::string::npos);
    EXPECT_EQ(values.Unprotect(a), "secret-token");
    // An empty secret must come back as an empty string, not as nullopt, which means failure.
    EXPECT_EQ(values.Unprotect(values.Protect("")), "");

    std::string tampered = a;
    // A character inside the text (the last ones may carry unused padding bits).
    auto at = ProtectedValues::Marker.size() + 8;
    // The replacement depends on the old character, so the text is certain to change: 'A' becomes
    // 'B', anything else becomes 'A'.
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    EXPECT_EQ(values.Unprotect(tampered), std::nullopt);
    EXPECT_EQ(values.Unprotect(std::string(ProtectedValues::Marker) + "###"), std::nullopt);
    EXPECT_EQ(values.Unprotect("plain"), std::nullopt);

    TestSupport::TempFolder other;
    // Another key file means another key, so text protected under the first one is refused instead
    // of decrypting to garbage.
    EXPECT_EQ(ProtectedValues(other.File("k")).Unprotect(a), std::nullopt);
    EXPECT_EQ(ProtectedValues(folder.File("k")).Unprotect(a), "secret-token"); // the key survives a restart

    struct stat info {};
    ASSERT_EQ(::stat(folder.File("k").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may read and write,
    // nobody else anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ProtectedValuesTest, SettingsKeepSecretsOutOfTheFileAndMigratePlainOnes) {
    TestSupport::TempFolder folder;
    {
        Settings settings(folder.File("s.db"));
        settings.SetProtectedString("token", "tok-123456");
        settings.SetString("password", "old-plain-password"); // as an earlier version wrote it
        ASSERT_TRUE(settings.Save());
    }
    {
        Settings settings(folder.File("s.db"));
        EXPECT_EQ(settings.GetProtectedString("token"), "tok-123456");
        EXPECT_EQ(settings.GetProtectedString("password"), "old-plain-password");
        EXPECT_EQ(settings.GetProtectedString("missing"), std::nullopt);
        ASSERT_TRUE(settings.Save());
        // Right after the save, with the store still open: neither the file nor its log keeps the plain value.
        std::stringstream open;
        // "-wal" is the suffix of SQLite's write-ahead log, where freshly written pages can sit
        // before they reach the main file. The database is read first on purpose: a missing or
        // empty log inserts nothing and sets the fail state of the stream, but the bytes already
        // gathered stay in it.
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream part(folder.File("s.db") + suffix, std::ios::binary);
            open << part.rdbuf();
        }
        EXPECT_EQ(open.str().find("old-plain-password"), std::string::npos);
    }
    std::ifstream in(folder.File("s.db"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str().find("tok-123456"), std::string::npos);
    EXPECT_EQ(bytes.str().find("old-plain-password"), std::string::npos);
    // A third opening shows that the migrated password was replaced by a readable protected value
    // and not merely removed.
    EXPECT_EQ(Settings(folder.File("s.db")).GetProtectedString("password"), "old-plain-password");
}

namespace {
// Reads the whole file unaltered. A file that cannot be opened gives an empty string, which the
// size check on the key then catches.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace

// A key file that exists but cannot be read, or holds no key, loses nothing: protected values read as absent
// and cannot be made this session, the key file and the stored values stay as they are, the player is to be
// told, and a later start that can read the key has the account back. The modes bind as for an ordinary
// user (see AsUnprivileged).
TEST(ProtectedValuesTest, AKeyFileThatCannotBeReadLeavesEverySecretAsItIs) {
    namespace fs = std::filesystem;
    // One way to ruin the key file: spoil gets its path, and why is the exact piece of the logged
    // error that follows the path.
    struct Case {
        std::string name;
        std::function<void(const std::string&)> spoil;
        std::string why;
    };
    const Case cases[] = {
        {"no read permission", [](const std::string& key) { ::chmod(key.c_str(), 0200); },
         "cannot be read (Permission denied)"},
        {"too short", [](const std::string& key) { std::ofstream(key, std::ios::binary | std::ios::trunc) << "short"; },
         "is damaged (it holds no key)"},
        {"a folder",
         [](const std::string& key) {
             // The file has to go first, since a directory cannot be created under a name that is
             // taken.
             fs::remove(key);
             fs::create_directory(key);
         },
         "is damaged (it holds no key)"},
        {"a dangling link",
         [](const std::string& key) {
             fs::remove(key);
             // The link's target is never created. The expected text is that of ELOOP, which open
             // reports when told not to follow links (O_NOFOLLOW); following this one would report
             // a missing file instead.
             fs::create_symlink(key + ".gone", key);
         },
         "cannot be read (Too many levels of symbolic links)"},
    };
    for (const auto& c : cases) {
        TestSupport::TempFolder folder;
        const std::string file = folder.File("s.db"), keyFile = file + ".key";
        {
            Settings settings(file);
            settings.SetProtectedString("token", "tok-kept");
            settings.SetProtectedString("password", "pw-kept");
            ASSERT_TRUE(settings.Save());
        }
        // The good key is kept in memory before it is spoiled, because the end of the loop puts it
        // back to prove that the stored secrets were left alone.
        const std::string key = Bytes(keyFile);
        ASSERT_EQ(key.size(), 32u);
        c.spoil(keyFile);
        {
            Platform::ScopedLogCapture log;
            TestSupport::AsUnprivileged([&] {
                Settings settings(file);
                EXPECT_EQ(settings.GetProtectedString("token"), std::nullopt) << c.name;
                // Tells a secret that is stored but cannot be decrypted from one that was never
                // set; GetProtectedString returns nullopt for both.
                EXPECT_TRUE(settings.IsUnreadableSecret("token")) << c.name;
                EXPECT_FALSE(settings.CanProtect()) << c.name;
                EXPECT_FALSE(settings.SetProtectedString("token", "tok-new")) << c.name;
                EXPECT_FALSE(settings.SetProtectedString("password", "pw-new")) << c.name;
                EXPECT_EQ(settings.Notices(), std::vector<Settings::Notice>{Settings::Notice::SecretsUnreadable})
                    << c.name;
                // Saving must still work without a key, and must not write the refused new values
                // over the old ones.
                EXPECT_TRUE(settings.Save()) << c.name;
            });
            const auto errors = log.Lines(Platform::LogLevel::Error);
            // Stops the test here if nothing was logged, since errors[0] on an empty list would be
            // undefined behaviour.
            ASSERT_FALSE(errors.empty()) << c.name;
            EXPECT_EQ(errors[0], "The key file " + keyFile + " " + c.why +
                                     "; protected values can be neither read nor written this session, nothing "
                                     "stored is replaced")
                << c.name;
            for (const auto& line : log.Lines())
                EXPECT_EQ(line.find("tok-"), std::string::npos) << line;
        }
        // The path may now be a folder or a link. Writing without removing it would fail on the
        // folder and, through the dangling link, create the link's target instead of the key file;
        // a fresh file also loses the write-only mode.
        fs::remove_all(keyFile);
        std::ofstream(keyFile, std::ios::binary) << key;
        Settings later(file);
        EXPECT_EQ(later.GetProtectedString("token"), "tok-kept") << c.name;
        EXPECT_EQ(later.GetProtectedString("password"), "pw-kept") << c.name;
    }
}

TEST(SecureRandomTest, DrawsFromTheAlphabetOnly) {
    auto text = SecureRandom::String(24, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(text.size(), 24u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    // With 36 characters and 24 places, two equal draws are practically impossible, so equality
    // would mean a repeating generator.
    EXPECT_NE(text, SecureRandom::String(24, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    // Below(0) has no value it could return, so it throws.
    EXPECT_THROW(SecureRandom::Below(0), System::ArgumentOutOfRangeException);
}
