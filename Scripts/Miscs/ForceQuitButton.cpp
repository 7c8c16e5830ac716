/*
 * Shows or hides its own object from the game data and passes a click on to the game screen. The
 * lasting state is a latch: once the game is over, seen by Render or reported through NoGame,
 * later passes change nothing.
 */
#include "Scripts/Miscs/ForceQuitButton.h"

#include <algorithm>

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

void ForceQuitButton::Render(const ZuzezCore::Data::GameplayData& gameplayData,
                             const ZuzezCore::Data::PlayerIdData& me) {
    if (gameOver) return;
    if (gameplayData.IsGameEnded) {
        NoGame();
        return;
    }
    const auto& all = gameplayData.Players.All;
    const auto mine = std::find_if(all.begin(), all.end(), [&me](const auto& p) { return p.PlayerId.Id == me.Id; });
    // A missing seat counts as being out of the game; testing for it first also keeps the end
    // iterator from being dereferenced.
    SetShown(mine == all.end() || mine->PlayerState != ZuzezCore::Data::Players::PlayerState::InGame);
}

void ForceQuitButton::NoGame() {
    gameOver = true;
    SetShown(true);
}

bool ForceQuitButton::Shown() const noexcept { return GameObject().ActiveSelf(); }

void ForceQuitButton::SetShown(bool shown) {
    // Render repeats with the game's drawing, so the object is touched only when its state really
    // changes.
    if (GameObject().ActiveSelf() != shown) GameObject().SetActive(shown);
}

} // namespace Miscs
