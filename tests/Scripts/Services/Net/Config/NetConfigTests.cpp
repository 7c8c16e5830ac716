/*
 * Checks two sources of server addresses: one whose defaults can be overridden by stored settings,
 * and one that is fixed when built. Setters write to the installed Settings store and getters
 * prefer what is stored there, so the first test swaps and empties that store to see which value
 * wins.
 */
#include <gtest/gtest.h>

#include "Scripts/Services/Net/Config/NetConfigObject.h"
#include "Scripts/Services/Net/Config/StoredNetConfig.h"
#include "TestSupport/EngineFixture.h"

namespace {

using Platform::Storage::Settings;
using Services::Net::Config::StoredNetConfig;

class NetConfigTest : public TestSupport::EngineFixture {};

TEST_F(NetConfigTest, StoredAddressesOverrideTheDefaultsAndSurviveARestart) {
    StoredNetConfig config("ws://game", "http://avatars", "http://api");
    EXPECT_EQ(config.GameServerIp(), "ws://game");
    EXPECT_EQ(config.AvatarServerIp(), "http://avatars");
    EXPECT_EQ(config.HttpApiIp(), "http://api");

    config.HttpServer("http://other-api/");
    config.GameServer("");
    EXPECT_EQ(config.HttpApiIp(), "http://other-api/");
    EXPECT_EQ(config.GameServerIp(), "") << "a stored empty text is a value of its own";
    EXPECT_EQ(config.AvatarServerIp(), "http://avatars");

    // Saved at once: a new store on the same file reads them.
    Settings::Install(std::make_shared<Settings>(data.File("settings.db")));
    EXPECT_EQ(config.HttpApiIp(), "http://other-api/");
    EXPECT_EQ(config.GameServerIp(), "");
    config.AvatarServer("http://pics");
    // The setter stores its value under the getter's name as key.
    EXPECT_EQ(Settings::Instance().GetString("AvatarServerIp"), "http://pics");

    // Built without defaults, so the address can come only from the store.
    EXPECT_EQ(StoredNetConfig().AvatarServerIp(), "http://pics");
    Settings::Instance().DeleteAll();
    EXPECT_EQ(StoredNetConfig().HttpApiIp(), std::nullopt) << "no store and no default: absent";
}

TEST_F(NetConfigTest, FixedConfigRequiresEachAddress) {
    NetConfigObject config("ws://game", std::nullopt, "http://api");
    EXPECT_EQ(config.GameServerIp(), "ws://game");
    EXPECT_EQ(config.HttpApiIp(), "http://api");
    // The constructor accepts the missing address; only reading it throws.
    EXPECT_THROW(config.AvatarServerIp(), System::NullReferenceException);
}

} // namespace
