/*
 * Turns the lobby's buttons and toggles into screen changes. Init subscribes to the two clicks; a
 * start click reads the toggles as they stand, gets the bots and hands both to the gameplay screen
 * as its arguments. OnDestroy drops the subscriptions.
 */
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"

#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/UI/Elements/PlayerToggle.h"

namespace Canvas {

void SinglePlayerLobbyCanvas::Init() {
    // The handlers keep a Ref and look the lobby up at each click, so a click that finds it gone
    // does nothing.
    auto self = Platform::RefOf(this);
    if (auto* button = params.startGame.Get())
        startClick = button->OnClick().Subscribe([self] {
            if (auto* lobby = self.Get()) lobby->StartGame();
        });
    if (auto* button = params.backToMain.Get())
        backClick = button->OnClick().Subscribe([self] {
            if (auto* lobby = self.Get()) lobby->Switch<MenuCanvas>(nullptr);
        });
}

void SinglePlayerLobbyCanvas::OnDestroy() {
    startClick.Dispose();
    backClick.Dispose();
}

void SinglePlayerLobbyCanvas::StartGame() {
    auto* group = params.playerCount.Get();
    auto on = group ? group->ActiveToggles() : std::vector<Platform::UI::Toggle*>{};
    // A missing group and a group with nothing on both give null here and end in the exception
    // below.
    auto* playerToggle = on.empty() ? nullptr : on.front()->GameObject().GetComponent<PlayerToggle>();
    if (!playerToggle) throw System::NullReferenceException("No table size is chosen");
    if (!_context || !_context->BotProvider) throw System::NullReferenceException("The lobby has no bot provider");
    // The player takes one seat: a table of 4 asks for 3 bots.
    auto bots = _context->BotProvider->GetRandomBots(playerToggle->Count() - 1);
    bool transferability = params.transferability && params.transferability->IsOn();
    // The attack-one toggle is inverted: the option is on while the toggle is off.
    bool attackOne = !(params.attackOne && params.attackOne->IsOn());
    Switch<GameplayCanvas>(
        std::make_shared<const Args::LocalGameStartedArgs>(std::move(bots), transferability, attackOne, false));
}

} // namespace Canvas
