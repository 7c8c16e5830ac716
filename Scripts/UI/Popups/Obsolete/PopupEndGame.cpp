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

PopupEndGame::PlayerView Column(Platform::SceneObject& panel, float x, const char* caption, Color accent) {
    auto& heading = Look::Body(panel, caption, 36, {x, 150}, {420, 60});
    heading.color = accent;
    heading.fontStyle = Platform::Rendering::FontStyle::Bold;
    auto& frame = Controls::CreateImage(panel, "Frame", Color::White(), {x, 10}, {212, 212});
    frame.sprite = Look::RoundedRect(212, 212, 28, Color::FromRgba8(18, 24, 36), accent, 6);
    frame.raycastTarget = false;
    auto& raw =
        Controls::CreateRect(frame.GameObject(), "Avatar", {}, {184, 184}).AddComponent<Platform::UI::RawImage>();
    raw.raycastTarget = false;
    auto& name = Look::Body(panel, "", 38, {x, -130}, {420, 56});
    name.color = Look::TitleColor;
    name.wrap = false;
    auto& level = Look::Body(panel, "", 28, {x, -180}, {420, 44});
    return {Platform::RefOf(&raw), Platform::RefOf(&name), Platform::RefOf(&level)};
}

} // namespace

PopupEndGame& PopupEndGame::Build(Platform::SceneObject& parent) {
    // The table under the popup dims while it is in, as under the modal popups: the game is over. The dim
    // lets touches through, so the table's own way out (its force-quit button) still leaves from under it.
    auto& dim = SlidingPopupsBackdrop::Build(parent);
    if (auto* image = dim.GameObject().GetComponent<Platform::UI::Image>()) image->raycastTarget = false;
    dim.GameObject().SetActive(false);
    auto frame = UI::Popups::MakePopupFrame(parent, "PopupEndGame", {1180, 720}, Texts::Title,
                                            {.kind = UI::Popups::PopupFrame::Kind::Sliding});
    auto& panel = *frame.panel;
    // The trophy stands level with the title, just before its first letter.
    const float titleY = 720.f / 2 - 70, titleHalf = frame.title->PreferredSize().x / 2;
    auto& crown = Controls::CreateImage(panel, "Crown", Color::White(), {-titleHalf - 58, titleY + 4}, {76, 76});
    crown.sprite = UI::Art::Trophy(76);
    crown.raycastTarget = false;

    Params params;
    params.winner = Column(panel, -270, Texts::Winner, Color::FromRgba8(255, 204, 64));
    params.loser = Column(panel, 270, Texts::Loser, Color::FromRgba8(150, 160, 180));
    auto& back = Look::Button(panel, "BackMenu", Texts::BackToMenu, {0, -285}, {380, 100});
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
