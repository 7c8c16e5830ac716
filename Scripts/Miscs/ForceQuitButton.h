#pragma once
// A button that leaves the running game at once: LeaveRoom, then the menu with its interstitial, through the
// game screen found when the button is created (the first of the scene, hidden ones included). One tap
// loses nothing only while I am out of the game or no game runs on the table, so it is shown only then; while
// I play, the back key's exit dialog is the way out.
#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace Canvas {
class GameplayCanvas;
}

namespace Miscs {

class ForceQuitButton final : public Platform::Component {
public:
    // Leaves the game; without a game screen in the scene (or once it is gone) a NullReferenceException.
    void Quit();

    Canvas::GameplayCanvas* GameplayCanvas() const noexcept { return gameplayCanvas.Get(); }

    // One pass of the game's drawing loop: hidden while `me` still plays a running game, shown once the game
    // has ended or I am out of it (no cards left while others play on, or not seated at all).
    void Render(const ZuzezCore::Data::GameplayData& gameplayData, const ZuzezCore::Data::PlayerIdData& me);
    // The table's game is over (ended, left, disposed, or its drawing failed): shown for good, since a table
    // never hosts a second game.
    void NoGame();
    bool Shown() const noexcept;

protected:
    // Finds the game screen and, when the object has a button, leaves on its click.
    void Awake() override;

private:
    void SetShown(bool shown);

    Platform::Ref<Canvas::GameplayCanvas> gameplayCanvas;
    bool gameOver = false;
    System::Subscription click;
};

} // namespace Miscs

ZUZEZ_TYPE_NAME(Miscs::ForceQuitButton, "Miscs.ForceQuitButton");
