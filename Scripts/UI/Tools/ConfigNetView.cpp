/*
 * Ties three text fields to the shared network config, for the game, avatar and HTTP endpoints.
 * Awake does all the work: it checks its parts, subscribes to the fields and then fills them from
 * the config.
 */
#include "Scripts/UI/Tools/ConfigNetView.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

ZUZEZ_TYPE_NAME(Platform::UI::InputField, "Platform.UI.InputField");

namespace UI::Tools {

namespace {
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

Platform::UI::InputField& Required(const Platform::Ref<Platform::UI::InputField>& field) {
    return *EnsureNotNull(field.Get());
}
} // namespace

void ConfigNetView::Awake() {
    // The config and the three fields are checked before the first subscription, so no binding is
    // made while a part is missing.
    auto config = EnsureNotNull(params.netConfigObject);
    auto& game = Required(params.inputGame);
    auto& avatar = Required(params.inputAvatar);
    auto& http = Required(params.inputHttp);
    // The config is shared, so the bindings never outlive it; they end with this view.
    bindings.push_back(game.onValueChanged.Subscribe([config](const std::string& text) { config->GameServer(text); }));
    bindings.push_back(
        avatar.onValueChanged.Subscribe([config](const std::string& text) { config->AvatarServer(text); }));
    bindings.push_back(http.onValueChanged.Subscribe([config](const std::string& text) { config->HttpServer(text); }));
    // An address the config does not hold shows as an empty field.
    game.SetText(config->GameServerIp().value_or(""));
    avatar.SetText(config->AvatarServerIp().value_or(""));
    http.SetText(config->HttpApiIp().value_or(""));
}

} // namespace UI::Tools
