#pragma once
// A game against one to three bots (a fake online game too): the rules engine's table is the authority,
// every seat behind a rule check and a move log; the pot and the turn-timer bars stay hidden.
#include <memory>

#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameTable.h"

namespace Gameplay::GameplayAdapter {

class LocalGameplayStateAdapter final : public AbstractGameplayStateAdapter {
public:
    std::string Tag() const override { return "Gameplay Adapter Local"; }

    // The first bout is dealt and drawn when this returns.
    static std::shared_ptr<LocalGameplayStateAdapter> Create(std::int32_t myClientId,
                                                             BaseGameplayStateAdapterContext context,
                                                             TableViewPlayer::AvatarTintParams tintParams,
                                                             const Canvas::Args::LocalGameStartedArgs& args,
                                                             const LocalGameSeed& seed = {});

    struct Token {};
    LocalGameplayStateAdapter(Token, BaseGameplayStateAdapterContext context,
                              TableViewPlayer::AvatarTintParams tintParams)
        : AbstractGameplayStateAdapter(std::move(context), tintParams) {}
};

} // namespace Gameplay::GameplayAdapter
