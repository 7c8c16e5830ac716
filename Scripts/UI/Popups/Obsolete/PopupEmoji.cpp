/*
 * Lays the table's emojis out as a grid of say buttons in a sliding frame, and slides that frame
 * out again through the controller above it. Build makes the whole scene first and adds the
 * component last, handing it the rectangle to move. The close button and the shared said event
 * both end in Hide, which needs the controller that SetUp or Start has found.
 */
#include "Scripts/UI/Popups/Obsolete/PopupEmoji.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

namespace {
namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

// The faces in rows of three, in the middle of the panel (from its centre).
struct Layout {
    using Vector2 = Platform::Vector2;
    static constexpr Vector2 panelSize{720, 420};
    // Three faces of 130 with two gaps of 90 make the width of 570; two rows of 130 with a gap of
    // 20 make the height of 280.
    static constexpr Vector2 facesAt{0, -5}, facesSize{570, 280};
    static constexpr Vector2 face{130, 130}, gap{90, 20};
    static constexpr int columns = 3;
};
} // namespace

PopupEmoji& PopupEmoji::Build(Platform::SceneObject& parent) {
    auto frame = UI::Popups::MakePopupFrame(parent, "PopupEmoji", Layout::panelSize, "",
                                            {.kind = UI::Popups::PopupFrame::Kind::Sliding});
    auto& root = *frame.root;
    auto& panel = *frame.panel;
    // Parked here because this class's SetUp does not run the base one, which would otherwise do
    // it.
    root.GetRectTransform()->anchoredPosition = Canvas::PopUpController::HomePos;
    auto& rows = Controls::CreateRect(panel, "Faces", Layout::facesAt, Layout::facesSize);
    auto& grid = rows.AddComponent<Platform::UI::GridLayoutGroup>();
    grid.cellSize = Layout::face;
    grid.spacing = Layout::gap;
    grid.constraint = Platform::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = Layout::columns;
    const auto& faces = Gameplay::TablePictures::Emojis();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        auto& button = Controls::CreateButton(rows, "Emoji" + std::to_string(i), "", {}, Layout::face);
        auto* image = button.GameObject().GetComponent<Platform::UI::Image>();
        image->sprite = faces[i];
        image->color = Platform::Rendering::Color::White();
        // The face is the button: its empty label takes no touches.
        if (auto* label = button.GameObject().GetComponentInChildren<Platform::UI::Text>())
            label->raycastTarget = false;
        // The index in Emojis() is the code that gets said, so reordering that list changes what
        // each button sends.
        button.GameObject().AddComponent<ChatSystem::SayButton>().sayCode = static_cast<std::uint8_t>(i);
    }
    Params params;
    params.popup = frame.Sliding();
    params.panelRect = Platform::RefOf(root.GetRectTransform());
    return root.AddComponent<PopupEmoji>(params);
}

void PopupEmoji::SetUp() {
    popUpController = Platform::RefOf(GameObject().GetComponentInParent<Canvas::PopUpController>());
    if (auto* button = CloseButton()) closeClick = button->NotifyClicked().Subscribe([this] { Hide(); });
}

void PopupEmoji::Start() {
    // A table adds its controller after its popups.
    if (!popUpController)
        popUpController = Platform::RefOf(GameObject().GetComponentInParent<Canvas::PopUpController>());
    // Every later phrase or emoji closes the picker, shown or not.
    said = ChatSystem::SayButton::Said().SubscribeWithSkipFirst([this](const std::uint8_t&) { Hide(); });
}

void PopupEmoji::OnDestroy() {
    // Both handlers hold a bare this, and the said event is reached statically rather than through
    // this popup, so the subscriptions must end with it.
    closeClick.Dispose();
    said.Dispose();
}

void PopupEmoji::Hide() {
    auto* controller = popUpController.Get();
    auto* rect = panelRect.Get();
    // Goes straight to the controller without raising the show request, so listeners of
    // UpdateShowStateRequest hear nothing.
    if (controller && rect) controller->HidePopUp(*rect);
}

} // namespace Popups
