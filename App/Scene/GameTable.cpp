#include "App/Scene/GameTable.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace App {

namespace {

namespace Look = UI::Popups::PopupLook;

// "Leave the game?" over the table, hidden until the back key.
void BuildExitDialog(Platform::SceneObject& table) {
    auto& holder = Platform::UI::DefaultControls::CreateRect(table, "DialogExit");
    holder.GetRectTransform()->Stretch();
    auto& panel = Look::Panel(holder, "Panel", {760, 420});
    Look::Title(panel, "Выйти из игры?");
    Look::Body(panel, "Партия будет засчитана как проигрыш.", 30, {0, 10}, {660, 80});
    auto& exit = Look::Button(panel, "Exit", "Выйти", {-170, -130}, {280, 96}, Look::NeutralColor);
    auto& deny = Look::Button(panel, "Deny", "Остаться", {170, -130}, {280, 96});
    auto& dialog = holder.AddComponent<DialogWindow::DialogExit>();
    dialog.exit = &exit;
    dialog.deny = &deny;
    holder.SetActive(false);
}

} // namespace

Gameplay::GameTableContent& BuildGameTable(Platform::SceneObject& parent) {
    auto& table = Gameplay::GameTableContent::Build(parent);
    auto& object = table.GameObject();
    if (!object.GetComponentInChildren<Canvas::PopUpController>(true)) {
        Canvas::PopUpController::Params slider;
        for (auto* popup : object.GetComponentsInChildren<Popups::AbstractPopup>(true))
            slider.controllerPopups.push_back(Platform::RefOf(popup));
        object.CreateChild("PopUpController").AddComponent<Canvas::PopUpController>(std::move(slider));
    }
    if (!object.GetComponentInChildren<DialogWindow::DialogExit>(true)) BuildExitDialog(object);
    return table;
}

} // namespace App
