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

} // namespace

SuggestUpdateGamePopup& SuggestUpdateGamePopup::Build(Platform::SceneObject& parent, std::string updateLink) {
    auto frame = UI::Popups::MakePopupFrame(parent, "SuggestUpdateGamePopup", {900, 520}, Texts::Title);
    Look::Body(*frame.panel, Texts::Message, 34, {0, 20}, {760, 170});
    auto& update = Look::Button(*frame.panel, "Update", Texts::Update, {0, -170}, {380, 100});
    Params params;
    params.popup = frame.Popup();
    params.updateButton = Platform::RefOf(&update);
    params.updateLink = std::move(updateLink);
    return frame.root->AddComponent<SuggestUpdateGamePopup>(std::move(params));
}

void SuggestUpdateGamePopup::SetUp() {
    BasePopup::SetUp();
    if (auto* button = _updateButton.Get())
        click = button->OnClick().Subscribe([this] { Platform::Application::OpenURL(_updateLink); });
}

void SuggestUpdateGamePopup::OnDestroy() {
    click.Dispose();
    BasePopup::OnDestroy();
}

} // namespace Popups
