// The opponent's profile and the report popup, with every text they show.
#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Scene/Registered.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/EnemyProfilePopup.h"
#include "Scripts/UI/Popups/PlayerNumbers.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;
using Platform::Rendering::Color;

struct Texts {
    static constexpr const char* ProfileTitle = "Профиль игрока";
    static constexpr const char* Balance = "Монеты";
    static constexpr const char* Level = "Уровень";
    static constexpr const char* Played = "Сыграно игр";
    static constexpr const char* Wins = "Побед";
    static constexpr const char* WinsPercentage = "Процент побед";
    static constexpr const char* Report = "Пожаловаться";
    static constexpr const char* ReportTitle = "Жалоба";
    // ShowForUser puts the player's name in place of {0}. The format is parsed at run time, so a
    // broken placeholder shows up as an exception there and not as a build error.
    static constexpr const char* ReportQuestion = "У игрока {0} нецензурное имя или аватарка профиля?";
    static constexpr const char* SendReport = "Да, пожаловаться";
};

// The two popups' geometry on the 1920x1080 canvas, from their panels' centres.
struct Layout {
    static constexpr Platform::Vector2 report{860, 480};
    // Spans -50 to 90 vertically, between the title, whose lower edge is at 130, and the send
    // button, whose upper edge is at -100.
    static constexpr Look::Box question{{0, 20}, {740, 140}};
    static constexpr int questionFont = 34;
    static constexpr Look::Box send{{0, -150}, {520, 100}};

    static constexpr Platform::Vector2 profile{900, 760};
    // The avatar in its round frame at the upper left, the name right of it.
    static constexpr Look::Box frame{{-280, 150}, {190, 190}};
    static constexpr int frameEdge = 5;
    // Leaves 10 units on each side inside the 190 unit frame, of which the frame's edge takes 5.
    static constexpr Platform::Vector2 avatar{170, 170};
    // Starts at 100 - 260 = -160, which is 25 units right of the frame's edge at -280 + 95 = -185.
    static constexpr Look::Box name{{100, 185}, {520, 64}};
    static constexpr int nameFont = 44;
    // The numbers under the avatar, a column of rows: the caption on the left, the value on the right.
    static constexpr Look::Box numbers{{0, -102}, {760, 272}};
    // Five rows of 48 with four gaps of 8 make 272, exactly the height of `numbers`; another row
    // needs a taller box and room above the report button.
    static constexpr Platform::Vector2 number{760, 48};
    static constexpr float numbersSpacing = 8;
    static constexpr Look::Box caption{{-165, 0}, {420, 48}};
    static constexpr int captionFont = 32;
    static constexpr Look::Box value{{300, 0}, {260, 48}};
    static constexpr int valueFont = 34;
    // Reaches up to -252, 14 units below the column of numbers, which ends at -102 - 136 = -238.
    static constexpr Look::Box reportButton{{0, -300}, {380, 96}};
};

// A BasePopup over a dimmed screen with a panel; its root and panel.
UI::Popups::PopupFrame PopupScene(Platform::SceneObject& parent, const char* name, Platform::Vector2 size,
                                  const char* title) {
    // The default options give a modal frame with both backdrop and cross. The BasePopup goes on
    // the root, where the popup component is added later, because each Start looks for it on its
    // own object.
    auto frame = UI::Popups::MakePopupFrame(parent, name, size, title);
    frame.root->AddComponent<UI::Popups::BasePopup>(frame.Popup());
    return frame;
}

// One line of the statistics: the caption on the left, the value on the right.
Platform::Ref<Platform::UI::Text> Row(Platform::SceneObject& numbers, const char* caption) {
    // No position is given, since the column's layout places the row.
    auto& row = Controls::CreateRect(numbers, "Row", {}, Layout::number);
    auto& left = Look::Body(row, caption, Layout::captionFont, Layout::caption.position, Layout::caption.size);
    left.alignment = Platform::UI::TextAnchor::MiddleLeft;
    left.wrap = false;
    // Stays empty until SetInfo writes into it through the returned reference. Wrapping is off so
    // that a long number stays on its one line.
    auto& value = Look::Body(row, "", Layout::valueFont, Layout::value.position, Layout::value.size);
    value.alignment = Platform::UI::TextAnchor::MiddleRight;
    value.fontStyle = Platform::Rendering::FontStyle::Bold;
    value.color = Look::TitleColor;
    value.wrap = false;
    return Platform::RefOf(&value);
}

} // namespace

// The question is created empty, because the name in it is known only when ShowForUser is called.
ReportPopup& ReportPopup::Build(Platform::SceneObject& parent) {
    auto frame = PopupScene(parent, "ReportPopup", Layout::report, Texts::ReportTitle);
    auto& panel = *frame.panel;
    auto& text = Look::Body(panel, "", Layout::questionFont, Layout::question.position, Layout::question.size);
    auto& send = Look::Button(panel, "Report", Texts::SendReport, Layout::send.position, Layout::send.size,
                              Color::FromRgba8(190, 60, 50));
    return frame.root->AddComponent<ReportPopup>(Params{Platform::RefOf(&text), Platform::RefOf(&send)});
}

// Until this has run, _basePopup is empty, and ShowForUser fills in the text but opens nothing.
void ReportPopup::Start() {
    _basePopup = Platform::RefOf(GameObject().GetComponent<UI::Popups::BasePopup>());
    if (auto* button = params.reportButton.Get()) reportClick = button->OnClick().Subscribe([this] { MakeReport(); });
}

// Remembers the player for MakeReport, which runs later from the button's click. A missing label
// does not stop the popup from opening. Nobody awaits the show, so its task is detached, and the
// token ties it to the life of this component.
void ReportPopup::ShowForUser(const ZuzezNet::PlayerInfoData& info) {
    _playerInfoData = info;
    if (auto* text = params.text.Get())
        text->text = fmt::format(fmt::runtime(Texts::ReportQuestion), info.Name().String());
    if (auto* popup = _basePopup.Get()) popup->Show(DestroyCancellationToken()).Detach();
}

// Closes first, so the popup goes away whether or not a report can be sent. Without a network
// interface or a remembered player nothing is sent.
void ReportPopup::MakeReport() {
    if (auto* popup = _basePopup.Get()) popup->Close();
    if (_netApi && _playerInfoData) _netApi->MakeReport(_playerInfoData->ID().Int());
}

// The report popup has to be built first, as this one keeps a reference to it for its report
// button. The components are collected in Params while the tree is built, and EnemyProfilePopup is
// added last, when the references are complete.
EnemyProfilePopup& EnemyProfilePopup::Build(Platform::SceneObject& parent, ReportPopup& reportPopup) {
    auto scene = PopupScene(parent, "EnemyProfilePopup", Layout::profile, Texts::ProfileTitle);
    auto& panel = *scene.panel;
    auto& frame = Controls::CreateImage(panel, "Frame", Color::White(), Layout::frame.position, Layout::frame.size);
    // The width serves for both sides, so the frame's box must stay square. Half of 190 as the
    // radius turns the rounded rectangle into a circle of radius 95.
    const int side = static_cast<int>(Layout::frame.size.x);
    frame.sprite =
        Look::RoundedRect(side, side, side / 2, Color::FromRgba8(14, 20, 30), Look::PanelEdge, Layout::frameEdge);
    frame.raycastTarget = false;
    auto& avatar =
        Controls::CreateRect(frame.GameObject(), "Avatar", {}, Layout::avatar).AddComponent<Platform::UI::RawImage>();
    avatar.raycastTarget = false;
    auto& name = Look::Body(panel, "", Layout::nameFont, Layout::name.position, Layout::name.size);
    name.fontStyle = Platform::Rendering::FontStyle::Bold;
    name.color = Look::TitleColor;
    name.alignment = Platform::UI::TextAnchor::MiddleLeft;
    name.wrap = false;
    Params params;
    params.avatar = Platform::RefOf(&avatar);
    params.nameText = Platform::RefOf(&name);
    // The numbers under the avatar, the report button below them.
    auto& numbers = Look::Column(panel, "Numbers", Layout::numbers, Layout::numbersSpacing);
    // Each call adds a row and returns its value label, the one part that SetInfo changes later;
    // the captions stay fixed.
    params.moneyText = Row(numbers, Texts::Balance);
    params.levelText = Row(numbers, Texts::Level);
    params.playedCountText = Row(numbers, Texts::Played);
    params.winsCountText = Row(numbers, Texts::Wins);
    params.winsPercentageText = Row(numbers, Texts::WinsPercentage);
    auto& report = Look::Button(panel, "Report", Texts::Report, Layout::reportButton.position,
                                Layout::reportButton.size, Look::NeutralColor);
    params.reportButton = Platform::RefOf(&report);
    params.reportPopup = Platform::RefOf(&reportPopup);
    return scene.root->AddComponent<EnemyProfilePopup>(std::move(params));
}

// ShowWithInfo finds the popup through this registration, so it throws until Start has run.
void EnemyProfilePopup::Start() {
    Platform::Registered<EnemyProfilePopup>::Register(*this);
    _basePopup = Platform::RefOf(GameObject().GetComponent<UI::Popups::BasePopup>());
    if (auto* button = params.reportButton.Get())
        reportClick = button->OnClick().Subscribe([this] {
            // The report popup is opened before this one closes. If no player has been set yet,
            // the click just closes the profile.
            if (auto* report = params.reportPopup.Get(); report && _infoData) report->ShowForUser(*_infoData);
            if (auto* popup = _basePopup.Get()) popup->Close();
        });
}

// The click handler captures this, so the subscription is dropped before the object goes.
// Unregistering keeps ShowWithInfo from finding a popup that is being destroyed.
void EnemyProfilePopup::OnDestroy() {
    reportClick.Dispose();
    Platform::Registered<EnemyProfilePopup>::Unregister(*this);
}

// Static entry point: callers need no reference to the popup, only one that has started. Both
// arguments are checked before the lookup, so a null is reported even when no popup is registered.
// The info is filled in before the show, so the popup does not open with the previous opponent's
// data.
void EnemyProfilePopup::ShowWithInfo(Avatars::IAvatarLoader* avatarLoader,
                                     const ZuzezNet::PlayerInfoData* playerInfoData) {
    if (!avatarLoader) throw System::ArgumentNullException("avatarLoader");
    if (!playerInfoData) throw System::ArgumentNullException("playerInfoData");
    auto* instance = Platform::Registered<EnemyProfilePopup>::Find();
    if (!instance) throw System::InvalidOperationException("No opponent profile popup has started yet.");
    instance->SetInfo(*avatarLoader, *playerInfoData);
    if (auto* popup = instance->_basePopup.Get()) popup->Show(instance->DestroyCancellationToken()).Detach();
}

void EnemyProfilePopup::SetInfo(Avatars::IAvatarLoader& avatarLoader, const ZuzezNet::PlayerInfoData& info) {
    _infoData = info;
    // Clears the previous opponent's picture, which would otherwise stay beside the new name until
    // the loader supplies another one.
    if (auto* avatar = params.avatar.Get()) avatar->texture.reset();
    avatarLoader.LoadAvatar(params.avatar, info.ID().Int());
    // Skips a label that no longer exists, so the others are still filled.
    auto set = [](const Platform::Ref<Platform::UI::Text>& label, std::string text) {
        if (auto* l = label.Get()) l->text = std::move(text);
    };
    set(params.nameText, info.Name().String());
    set(params.moneyText, UI::Popups::PlayerNumbers::N0(info.Balance().Int()));
    set(params.levelText, std::to_string(info.Level().Int()));
    set(params.playedCountText, std::to_string(info.PlayedCount().Int()));
    set(params.winsCountText, std::to_string(info.WinCount().Int()));
    set(params.winsPercentageText,
        UI::Popups::PlayerNumbers::WinsPercentage(info.WinCount().Int(), info.PlayedCount().Int()));
}

} // namespace Popups
