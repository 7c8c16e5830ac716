#include "Scripts/Miscs/ForceQuitButton.h"

#include "Common/System/Exception.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"

namespace Miscs {

void ForceQuitButton::Awake() {
    gameplayCanvas = Platform::RefOf(GameObject().GetScene().FindComponent<Canvas::GameplayCanvas>(true));
    if (auto* button = GameObject().GetComponent<Platform::UI::Button>())
        click = button->OnClick().Subscribe([this] { Quit(); });
}

void ForceQuitButton::Quit() {
    auto* screen = gameplayCanvas.Get();
    if (!screen) throw System::NullReferenceException();
    screen->ForceQuit();
}

} // namespace Miscs
