#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "Platform/Storage/ProtectedValues.h"
#include "Platform/Storage/SecureRandom.h"
#include "Platform/Storage/Settings.h"
#include "TestSupport/EngineFixture.h"

using namespace Platform::Storage;

TEST(ProtectedValuesTest, RoundTripsWithAFreshNonceAndRefusesWhatDoesNotDecrypt) {
    TestSupport::TempFolder folder;
    ProtectedValues values(folder.File("k"));
    auto a = values.Protect("secret-token"), b = values.Protect("secret-token");
    EXPECT_NE(a, b);
    EXPECT_TRUE(ProtectedValues::IsProtected(a));
    EXPECT_EQ(a.find("secret"), std::string::npos);
    EXPECT_EQ(values.Unprotect(a), "secret-token");
    EXPECT_EQ(values.Unprotect(values.Protect("")), "");

    std::string tampered = a;
    // A character inside the text (the last ones may carry unused padding bits).
    auto at = ProtectedValues::Marker.size() + 8;
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    EXPECT_EQ(values.Unprotect(tampered), std::nullopt);
    EXPECT_EQ(values.Unprotect(std::string(ProtectedValues::Marker) + "###"), std::nullopt);
    EXPECT_EQ(values.Unprotect("plain"), std::nullopt);

    TestSupport::TempFolder other;
    EXPECT_EQ(ProtectedValues(other.File("k")).Unprotect(a), std::nullopt);
    EXPECT_EQ(ProtectedValues(folder.File("k")).Unprotect(a), "secret-token"); // the key survives a restart

    struct stat info {};
    ASSERT_EQ(::stat(folder.File("k").c_str(), &info), 0);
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
    EXPECT_EQ(Settings(folder.File("s.db")).GetProtectedString("password"), "old-plain-password");
}

TEST(SecureRandomTest, DrawsFromTheAlphabetOnly) {
    auto text = SecureRandom::String(24, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(text.size(), 24u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    EXPECT_NE(text, SecureRandom::String(24, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    EXPECT_THROW(SecureRandom::Below(0), System::ArgumentOutOfRangeException);
}
