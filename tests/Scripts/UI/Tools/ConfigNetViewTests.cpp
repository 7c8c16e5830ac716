/*
 * Checks the view that edits three server addresses through input fields. Adding the view fills
 * the fields from the config, where a stored address wins over the default given to the
 * constructor, and stores what it shows. From then on an edit goes to the settings store and the
 * config reads it back from there, so a test that wants a stored address must set it before adding
 * the view.
 */
#include <gtest/gtest.h>

#include "Scripts/UI/Tools/ConfigNetView.h"
#include "TestSupport/UiFixture.h"

namespace {

using Platform::Storage::Settings;
using Services::Net::Config::StoredNetConfig;
using UI::Tools::ConfigNetView;
namespace DC = Platform::UI::DefaultControls;

class ConfigNetViewTest : public TestSupport::UiFixture {
protected:
    // Creates new input fields on every call, so a test keeps the returned struct to reach the
    // same fields as its view.
    ConfigNetView::Params Fields() {
        return {config, Platform::RefOf(&DC::CreateInputField(*canvas, "Game")),
                Platform::RefOf(&DC::CreateInputField(*canvas, "Avatar")),
                Platform::RefOf(&DC::CreateInputField(*canvas, "Http"))};
    }
    std::shared_ptr<StoredNetConfig> config =
        std::make_shared<StoredNetConfig>("ws://game", "http://avatars", "http://api");
};

TEST_F(ConfigNetViewTest, OpeningStoresTheCurrentAddressesAndEditsStoreAtOnce) {
    Settings::Instance().SetString("HttpApiIp", "http://stored-api");
    auto fields = Fields();
    canvas->CreateChild("Config").AddComponent<ConfigNetView>(fields);
    EXPECT_EQ(fields.inputGame->GetText(), "ws://game");
    EXPECT_EQ(fields.inputHttp->GetText(), "http://stored-api");

    // Saved, not only set: a new store on the same file has them.
    Settings::Install(std::make_shared<Settings>(data.File("settings.db")));
    EXPECT_EQ(Settings::Instance().GetString("GameServerIp"), "ws://game");
    EXPECT_EQ(Settings::Instance().GetString("AvatarServerIp"), "http://avatars");
    EXPECT_EQ(Settings::Instance().GetString("HttpApiIp"), "http://stored-api");

    fields.inputAvatar->SetText("");
    EXPECT_TRUE(Settings::Instance().HasKey("AvatarServerIp"));
    EXPECT_EQ(config->AvatarServerIp(), "") << "cleared, not back to the default";
    fields.inputGame->SetText("ws://other");
    EXPECT_EQ(config->GameServerIp(), "ws://other");
}

TEST_F(ConfigNetViewTest, MissingFieldIsANullReferenceError) {
    auto fields = Fields();
    fields.inputHttp = {};
    canvas->CreateChild("Config").AddComponent<ConfigNetView>(fields);
    auto errors = log.Lines(Platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NullReferenceException"), std::string::npos) << errors[0];
    // The game field was valid, yet its address is not stored either: the missing field stops the
    // view before its first write.
    EXPECT_FALSE(Settings::Instance().HasKey("GameServerIp"));
}

} // namespace
