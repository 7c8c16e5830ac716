#include "Scripts/UI/Popups/Obsolete/PopupEmoji.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

namespace {
namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;
} // namespace

PopupEmoji& PopupEmoji::Build(Platform::SceneObject& parent) {
    auto& root = Controls::CreateRect(parent, "PopupEmoji", {}, {720, 420});
    root.GetRectTransform()->anchoredPosition = Canvas::PopUpController::HomePos;
    auto& panel = Look::Panel(root, "Panel", {720, 420});
    auto& cross = Look::CloseCross(panel);
    auto& exit = cross.GameObject().AddComponent<UI::Elements::ExitButton>(Platform::RefOf(&cross));
    const auto& faces = Gameplay::TablePictures::Emojis();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        float x = -220.f + 220.f * static_cast<float>(i % 3), y = 70.f - 150.f * static_cast<float>(i / 3);
        auto& button = Controls::CreateButton(panel, "Emoji" + std::to_string(i), "", {x, y}, {130, 130});
        auto* image = button.GameObject().GetComponent<Platform::UI::Image>();
        image->sprite = faces[i];
        image->color = Platform::Rendering::Color::White();
        button.GameObject().AddComponent<ChatSystem::SayButton>().sayCode = static_cast<std::uint8_t>(i);
    }
    Params params;
    params.popup.baseRect = Platform::RefOf(root.GetRectTransform());
    params.popup.closeButton = Platform::RefOf(&exit);
    params.panelRect = Platform::RefOf(root.GetRectTransform());
    return root.AddComponent<PopupEmoji>(params);
}

void PopupEmoji::SetUp() {
    popUpController = Platform::RefOf(GameObject().GetComponentInParent<Canvas::PopUpController>());
    if (auto* button = CloseButton()) closeClick = button->NotifyClicked().Subscribe([this] { Hide(); });
}

void PopupEmoji::Start() {
    // Every later phrase or emoji closes the picker, shown or not.
    said = ChatSystem::SayButton::Said().SubscribeWithSkipFirst([this](const std::uint8_t&) { Hide(); });
}

void PopupEmoji::OnDestroy() {
    closeClick.Dispose();
    said.Dispose();
}

void PopupEmoji::Hide() {
    auto* controller = popUpController.Get();
    auto* rect = panelRect.Get();
    if (controller && rect) controller->HidePopUp(*rect);
}

} // namespace Popups
