#pragma once
// Tells the player that this version is no longer supported; its button opens the update link. It stays
// open after the link is opened.
#include <string>

#include "Platform/UI/Button.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Popups {

class SuggestUpdateGamePopup final : public UI::Popups::BasePopup {
public:
    static constexpr const char* DefaultUpdateLink = "https://store.example.com/apps/zuzez";

    struct Params {
        UI::Popups::BasePopup::Params popup;
        Platform::Ref<Platform::UI::Button> updateButton;
        // Where the game is updated: a setting of the build.
        std::string updateLink = DefaultUpdateLink;
    };

    explicit SuggestUpdateGamePopup(Params params)
        : BasePopup(params.popup), _updateButton(params.updateButton), _updateLink(std::move(params.updateLink)) {}

    // Hidden at start; under `parent`, which should cover the screen.
    static SuggestUpdateGamePopup& Build(Platform::SceneObject& parent, std::string updateLink = DefaultUpdateLink);

protected:
    void SetUp() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::UI::Button> _updateButton;
    std::string _updateLink;
    System::Subscription click;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::SuggestUpdateGamePopup, "Popups.SuggestUpdateGamePopup");
