// The scenes of the two popups of a running game, with every text they show.
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/GameSession/DisconnectedNotifyPopup.h"

namespace UI::Popups::GameSession {

namespace {

namespace Controls = Platform::UI::DefaultControls;
using Platform::Rendering::Color;

// Title, message and button caption, in the order of the fields of Texts. Both constants hold
// std::string and are filled at program start, so Build must not be called from another file's
// static initialiser.
const GoMenuPopup::Texts WinTexts{"Поздравляем!", "Вы избавились от всех карт и вышли из игры победителем.", "В меню"};
const GoMenuPopup::Texts DisconnectedTexts{"Связь потеряна", "Соединение с игрой прервано. Партию продолжить нельзя.",
                                           "В меню"};

using Place = GoMenuPopup::Layout;

// Puts the picture in the middle of its glow: both share one centre, and the 260-unit halo reaches
// 45 units past the 170-unit picture on each side. Neither takes clicks.
void Emblem(Platform::SceneObject& panel, std::shared_ptr<Platform::Rendering::Sprite> picture, Color glow) {
    constexpr float glowSide = Place::glowSide, emblemSide = Place::emblemSide;
    auto& halo = Controls::CreateImage(panel, "Halo", Color::White(), Place::emblemAt, {glowSide, glowSide});
    halo.sprite = Art::Glow(Place::glowPicture, glow);
    halo.raycastTarget = false;
    auto& image = Controls::CreateImage(panel, "Emblem", Color::White(), Place::emblemAt, {emblemSide, emblemSide});
    image.sprite = std::move(picture);
    image.raycastTarget = false;
}

void Trophy(Platform::SceneObject& panel) {
    // A gold glow; an alpha of 200 out of 255 is about 78 % opaque.
    Emblem(panel, Art::Trophy(Place::emblemSide), Color::FromRgba8(255, 214, 90, 200));
}
void Unplugged(Platform::SceneObject& panel) {
    // Reddish and fainter: 170 out of 255 is about 67 % opaque.
    Emblem(panel, Art::BrokenLink(Place::emblemSide), Color::FromRgba8(230, 90, 80, 170));
}

} // namespace

// Trophy goes in as a plain function pointer, so an emblem drawer cannot carry captured state.
CongratulationsWinPopup& CongratulationsWinPopup::Build(Platform::SceneObject& parent) {
    return BuildWith<CongratulationsWinPopup>(parent, "CongratulationsWinPopup", WinTexts, Trophy);
}

DisconnectedNotifyPopup& DisconnectedNotifyPopup::Build(Platform::SceneObject& parent) {
    return BuildWith<DisconnectedNotifyPopup>(parent, "DisconnectedNotifyPopup", DisconnectedTexts, Unplugged);
}

} // namespace UI::Popups::GameSession
