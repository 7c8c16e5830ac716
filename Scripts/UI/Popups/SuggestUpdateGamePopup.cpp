/*
 * Builds the update prompt on the shared popup frame and connects its one button to the link.
 * Build creates the message and button, then adds the component with the button and link in its
 * parameters. SetUp subscribes to the click and OnDestroy ends the subscription.
 */
#include "Scripts/UI/Popups/SuggestUpdateGamePopup.h"

#include "Platform/Core/Application.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

// Every text of the update prompt.
struct Texts {
    static constexpr const char* Title = "Доступно обновление";
    static constexpr const char* Message =
        "Эта версия игры больше не поддерживается. Обновите игру, чтобы играть с другими игроками.";
    static constexpr const char* Update = "Обновить";
};

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{900, 520};
    // The message spans y -65 to 105 and the button -220 to -120, so 55 units lie between them and
    // 40 below the button.
    static constexpr Look::Box message{{0, 20}, {760, 170}};
    static constexpr int messageFont = 34;
    static constexpr Look::Box update{{0, -170}, {380, 100}};
};

} // namespace

SuggestUpdateGamePopup& SuggestUpdateGamePopup::Build(Platform::SceneObject& parent, std::string updateLink) {
    auto frame = UI::Popups::MakePopupFrame(parent, "SuggestUpdateGamePopup", Layout::panel, Texts::Title);
    Look::Body(*frame.panel, Texts::Message, Layout::messageFont, Layout::message.position, Layout::message.size);
    auto& update = Look::Button(*frame.panel, "Update", Texts::Update, Layout::update.position, Layout::update.size);
    Params params;
    params.popup = frame.Popup();
    params.updateButton = Platform::RefOf(&update);
    params.updateLink = std::move(updateLink);
    return frame.root->AddComponent<SuggestUpdateGamePopup>(std::move(params));
}

void SuggestUpdateGamePopup::SetUp() {
    // The base popup is set up before the button is bound; without a button the prompt still works
    // but opens nothing.
    BasePopup::SetUp();
    if (auto* button = _updateButton.Get())
        click = button->OnClick().Subscribe([this] { Platform::Application::OpenURL(_updateLink); });
}

void SuggestUpdateGamePopup::OnDestroy() {
    // The handler reads the link through this, so it must not outlive the component.
    click.Dispose();
    BasePopup::OnDestroy();
}

} // namespace Popups
