#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"

#include <fmt/format.h>

#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Avatars/PlayerAvatar.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Popups/Obsolete/SlidingPopupsBackdrop.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;
using Platform::Rendering::Color;

// Every text of the end-of-game popup.
struct Texts {
    static constexpr const char* Title = "Игра окончена";
    static constexpr const char* Winner = "Победитель";
    static constexpr const char* Loser = "Проигравший";
    static constexpr const char* Level = "Уровень {0}";
    static constexpr const char* BackToMenu = "В меню";
};

// Where the popup's parts lie on its panel, from the panel's centre: the winner's column left, the loser's right,
// each a caption over the framed avatar, the name and the level; the way back under both.
struct Layout {
    using Vector2 = Platform::Vector2;
    static constexpr Vector2 panelSize{1180, 720};
    // The frame's title line, this far under the panel's top edge.
    static constexpr float titleFromTop = 70;
    // The trophy this far left of the title's first letter and up of the title's line.
    static constexpr float trophyBeforeTitle = 58, trophyAboveTitle = 4;
    static constexpr int trophySide = 76;
    static constexpr float winnerX = -270, loserX = 270;
    static constexpr int captionFont = 36;
    static constexpr float captionY = 150;
    static constexpr Vector2 captionBox{420, 60};
    static constexpr float frameY = 10;
    static constexpr int frameSide = 212, frameRadius = 28, frameEdge = 6, avatarSide = 184;
    static constexpr int nameFont = 38;
    static constexpr float nameY = -130;
    static constexpr Vector2 nameBox{420, 56};
    static constexpr int levelFont = 28;
    static constexpr float levelY = -180;
    static constexpr Vector2 levelBox{420, 44};
    static constexpr Vector2 backAt{0, -285}, backSize{380, 100};
};

PopupEndGame::PlayerView Column(Platform::SceneObject& panel, float x, const char* caption, Color accent) {
    auto& heading = Look::Body(panel, caption, Layout::captionFont, {x, Layout::captionY}, Layout::captionBox);
    heading.color = accent;
    heading.fontStyle = Platform::Rendering::FontStyle::Bold;
    constexpr float frameSide = Layout::frameSide, avatarSide = Layout::avatarSide;
    auto& frame = Controls::CreateImage(panel, "Frame", Color::White(), {x, Layout::frameY}, {frameSide, frameSide});
    frame.sprite = Look::RoundedRect(Layout::frameSide, Layout::frameSide, Layout::frameRadius,
                                     Color::FromRgba8(18, 24, 36), accent, Layout::frameEdge);
    frame.raycastTarget = false;
    auto& raw = Controls::CreateRect(frame.GameObject(), "Avatar", {}, {avatarSide, avatarSide})
                    .AddComponent<Platform::UI::RawImage>();
    raw.raycastTarget = false;
    auto& name = Look::Body(panel, "", Layout::nameFont, {x, Layout::nameY}, Layout::nameBox);
    name.color = Look::TitleColor;
    name.wrap = false;
    auto& level = Look::Body(panel, "", Layout::levelFont, {x, Layout::levelY}, Layout::levelBox);
    return {Platform::RefOf(&raw), Platform::RefOf(&name), Platform::RefOf(&level)};
}

} // namespace

PopupEndGame& PopupEndGame::Build(Platform::SceneObject& parent) {
    // The table under the popup dims while it is in, as under the modal popups: the game is over. The dim
    // lets touches through, so the table's own way out (its force-quit button) still leaves from under it.
    auto& dim = SlidingPopupsBackdrop::Build(parent);
    if (auto* image = dim.GameObject().GetComponent<Platform::UI::Image>()) image->raycastTarget = false;
    dim.GameObject().SetActive(false);
    auto frame = UI::Popups::MakePopupFrame(parent, "PopupEndGame", Layout::panelSize, Texts::Title,
                                            {.kind = UI::Popups::PopupFrame::Kind::Sliding});
    auto& panel = *frame.panel;
    // The trophy stands level with the title, just before its first letter.
    const float titleY = Layout::panelSize.y / 2 - Layout::titleFromTop, titleHalf = frame.title->PreferredSize().x / 2;
    constexpr float trophySide = Layout::trophySide;
    auto& crown = Controls::CreateImage(panel, "Crown", Color::White(),
                                        {-titleHalf - Layout::trophyBeforeTitle, titleY + Layout::trophyAboveTitle},
                                        {trophySide, trophySide});
    crown.sprite = UI::Art::Trophy(Layout::trophySide);
    crown.raycastTarget = false;

    Params params;
    params.winner = Column(panel, Layout::winnerX, Texts::Winner, Color::FromRgba8(255, 204, 64));
    params.loser = Column(panel, Layout::loserX, Texts::Loser, Color::FromRgba8(150, 160, 180));
    auto& back = Look::Button(panel, "BackMenu", Texts::BackToMenu, Layout::backAt, Layout::backSize);
    params.backMenuButton = Platform::RefOf(&back);
    params.popup = frame.Sliding();
    auto& popup = frame.root->AddComponent<PopupEndGame>(params);
    dim.Cover(popup);
    return popup;
}

void PopupEndGame::PlayerView::SetInfo(Avatars::IAvatarLoader& avatarLoader, const ZuzezNet::PlayerInfoData& info) {
    Platform::Debug::Log(
        fmt::format("Loaded info {0} {1} {2}", info.Name().String(), info.Level().Int(), info.ID().Int()));
    // The placeholder until a picture arrives, and for good when none does (offline, no picture yet).
    if (auto* image = avatar.Get()) Avatars::Ext::Set(*image, Avatars::PlaceholderAvatarTexture());
    avatarLoader.LoadAvatar(
        [image = avatar](const Avatars::Texture& picture) {
            if (auto* target = image.Get(); target && picture) Avatars::Ext::Set(*target, picture);
        },
        info.ID().Int());
    if (auto* text = name.Get()) text->text = info.Name().String();
    if (auto* text = level.Get()) text->text = fmt::format(fmt::runtime(Texts::Level), info.Level().Int());
}

void PopupEndGame::SetUp() {
    AbstractPopup::SetUp();
    if (auto* button = backMenuButton.Get()) backClick = button->OnClick().Subscribe([this] { Exit(); });
}

void PopupEndGame::OnDestroy() { backClick.Dispose(); }

void PopupEndGame::Show(const ZuzezNet::PlayerInfoData& winnerInfo, const ZuzezNet::PlayerInfoData& loserInfo) {
    if (!_context || !_context->AvatarLoader)
        throw System::NullReferenceException("PopupEndGame has no avatar loader: call SetContext first");
    winner.SetInfo(*_context->AvatarLoader, winnerInfo);
    loser.SetInfo(*_context->AvatarLoader, loserInfo);
    Show(true);
}

void PopupEndGame::Exit() {
    Show(false);
    _requestMainMenu.Notify();
}

Platform::Tasks::Task<void> PopupEndGame::WaitForNextShow() {
    auto seen = std::make_shared<bool>(false);
    auto subscription = UpdateShowStateRequest().Subscribe([seen](AbstractPopup&, bool shown) {
        if (shown) *seen = true;
    });
    auto shown = [seen] { return *seen; };
    co_await Platform::Tasks::WaitUntil(shown);
    subscription.Dispose();
}

Platform::SceneObject* PopupEndGame::WinnerViewTransform() const {
    auto* avatar = winner.avatar.Get();
    return avatar ? &avatar->GameObject() : nullptr;
}

} // namespace Popups
