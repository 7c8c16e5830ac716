#pragma once
// A button that leaves the running game at once: LeaveRoom, then the menu with its interstitial, through the
// game screen found when the button is created (the first of the scene, hidden ones included).
#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

namespace Canvas {
class GameplayCanvas;
}

namespace Miscs {

class ForceQuitButton final : public Platform::Component {
public:
    // Leaves the game; without a game screen in the scene (or once it is gone) a NullReferenceException.
    void Quit();

    Canvas::GameplayCanvas* GameplayCanvas() const noexcept { return gameplayCanvas.Get(); }

protected:
    // Finds the game screen and, when the object has a button, leaves on its click.
    void Awake() override;

private:
    Platform::Ref<Canvas::GameplayCanvas> gameplayCanvas;
    System::Subscription click;
};

} // namespace Miscs

ZUZEZ_TYPE_NAME(Miscs::ForceQuitButton, "Miscs.ForceQuitButton");
