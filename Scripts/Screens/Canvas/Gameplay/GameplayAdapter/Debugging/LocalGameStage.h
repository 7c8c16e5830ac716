#pragma once
// A game against bots on its own, without the screens around it: the table content, the local adapter,
// the win popups and the end popup, wired as the game screen wires them. For the developer build's direct
// start and for the tests; the game screen is the real owner of a game.
#include <functional>
#include <memory>

#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Miscs/CardThrowResultTextMappers/CardThrowResultTextMapper.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameplayStateAdapter.h"

namespace Gameplay::GameplayAdapter::Debugging {

class LocalGameStage final : public Tolvix::Framework::Nodes::NodeBehaviour<> {
public:
    using Dependencies = AbstractGameplayStateAdapter::BaseGameplayStateAdapterContext;

    // Builds the table under this object and starts a game of `args`. The stage fills the table content,
    // the players count and the game-end event of `dependencies`.
    void Open(Dependencies dependencies, const Canvas::Args::LocalGameStartedArgs& args, const LocalGameSeed& seed = {},
              TableViewPlayer::AvatarTintParams tintParams = {});
    // Leaves the game: disposes the adapter, then destroys the table with every card view.
    void Leave();

    const std::shared_ptr<LocalGameplayStateAdapter>& Adapter() const { return adapter; }
    Gameplay::GameTableContent* Content() const { return content.Get(); }
    const std::shared_ptr<AbstractGameplayStateAdapter::GameEnd>& GameEnded() const { return gameEnded; }
    int EndResults() const { return endResults; }

private:
    Platform::Ref<Gameplay::GameTableContent> content;
    std::shared_ptr<LocalGameplayStateAdapter> adapter;
    std::shared_ptr<AbstractGameplayStateAdapter::GameEnd> gameEnded =
        std::make_shared<AbstractGameplayStateAdapter::GameEnd>();
    Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus textMapper;
    System::Subscription endSubscription;
    int endResults = 0;
};

} // namespace Gameplay::GameplayAdapter::Debugging
