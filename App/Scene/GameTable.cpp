#include "App/Scene/GameTable.h"

#include "App/Scene/SceneValues.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Miscs/ForceQuitButton.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/TableLook.h"
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "Scripts/UI/Popups/Obsolete/ShowPopupButton.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace App {

namespace {

namespace Look = UI::Popups::PopupLook;

namespace Texts {
constexpr const char* ExitTitle = "Выйти из игры?";
constexpr const char* ExitBody = "Партия будет засчитана как проигрыш.";
constexpr const char* Exit = "Выйти";
constexpr const char* Deny = "Остаться";
} // namespace Texts

// "Leave the game?" over the table, hidden until the back key.
void BuildExitDialog(Platform::SceneObject& table) {
    // The table's own backplate dims behind it, and the two buttons are the way out.
    using Place = Gameplay::TableLook::ExitDialog;
    auto frame = UI::Popups::MakePopupFrame(table, "DialogExit", Place::size, Texts::ExitTitle,
                                            {.closeCross = false, .backdrop = false});
    auto& holder = *frame.root;
    auto& panel = *frame.panel;
    Look::Body(panel, Texts::ExitBody, Place::bodyFont, Place::bodyAt, Place::bodySize);
    auto& buttons =
        Gameplay::TableTemplates::ButtonRow(panel, "Buttons", Place::buttonsAt, Place::buttonSize, Place::buttonGap, 2);
    auto& exit = Look::Button(buttons, "Exit", Texts::Exit, {}, Place::buttonSize, Look::NeutralColor);
    auto& deny = Look::Button(buttons, "Deny", Texts::Deny, {}, Place::buttonSize);
    auto& dialog = holder.AddComponent<DialogWindow::DialogExit>();
    dialog.exit = &exit;
    dialog.deny = &deny;
    holder.SetActive(false);
}

// The way out for a pointer, held to the table's top-left corner: over the table's own views, under its
// dialogs and popups.
void BuildForceQuitButton(Gameplay::GameTableContent& content) {
    using Place = Gameplay::TableLook::ForceQuitButton;
    auto& table = content.GameObject();
    auto& button = Look::Button(table, "ForceQuitButton", Texts::Exit, {}, Place::size, Look::NeutralColor);
    auto& object = button.GameObject();
    auto* rect = object.GetRectTransform();
    // Centred on its place, so a driver clicking its position hits it.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->anchoredPosition = {Place::fromLeft + Place::size.x / 2, -Place::fromTop - Place::size.y / 2};
    object.AddComponent<Miscs::ForceQuitButton>();
    object.SetSiblingIndex(content.DialogBackplate().GameObject().SiblingIndex());
}

// The gear in the table's top-right corner, level with the way out, and the settings popup it slides in.
void BuildSettings(Gameplay::GameTableContent& content) {
    using Place = Gameplay::TableLook::SettingsGear;
    auto& table = content.GameObject();
    auto& gear = Look::Button(table, "Settings", "", {}, Place::size, Look::NeutralColor);
    auto* rect = gear.GameObject().GetRectTransform();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->anchoredPosition = Place::fromTopRight;
    constexpr float icon = Place::icon;
    auto& image =
        Platform::UI::DefaultControls::CreateImage(gear.GameObject(), "Gear", Look::Color::White(), {}, {icon, icon});
    image.sprite = UI::Art::Gear(Place::icon, Look::TitleColor);
    image.raycastTarget = false;
    gear.GameObject().SetSiblingIndex(content.DialogBackplate().GameObject().SiblingIndex());
    auto& settings = Popups::PopupSettings::Build(table, SceneValues::privacyPolicyUrl);
    gear.GameObject().AddComponent<Popups::ShowPopupButton>(gear, settings);
}

} // namespace

Gameplay::GameTableContent& BuildGameTable(Platform::SceneObject& parent) {
    auto& table = Gameplay::GameTableContent::Build(parent);
    auto& object = table.GameObject();
    if (!object.GetComponentInChildren<Popups::PopupSettings>(true)) BuildSettings(table);
    if (!object.GetComponentInChildren<Canvas::PopUpController>(true)) {
        Canvas::PopUpController::Params slider;
        for (auto* popup : object.GetComponentsInChildren<Popups::AbstractPopup>(true))
            slider.controllerPopups.push_back(Platform::RefOf(popup));
        // On the table itself: the popups that look for it among their parents (the emoji picker) find it.
        object.AddComponent<Canvas::PopUpController>(std::move(slider));
    }
    if (!object.GetComponentInChildren<Miscs::ForceQuitButton>(true)) BuildForceQuitButton(table);
    if (!object.GetComponentInChildren<DialogWindow::DialogExit>(true)) BuildExitDialog(object);
    return table;
}

} // namespace App
