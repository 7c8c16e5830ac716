#pragma once
// The small decorators of the game-view chain: drop snapshots of other games, hold the table still while
// the first attacker shows the first trump, drive the fast-forward button, pass only a changed field.
#include <cstdint>
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Miscs/SpeedItUpButton.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PassButtons/PassButtons.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/IGameView.h"

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased {

using ::Gameplay::ViewLogic::GameplayViews::IGameView;

// Renders only the snapshots of its own game; others are dropped silently.
class OnlyWithIdGameView final : public IGameView {
public:
    OnlyWithIdGameView(std::shared_ptr<IGameView> origin, std::int32_t id);
    void Render(const ZuzezCore::Data::GameplayData& data) override {
        if (data.GameId == id) origin->Render(data);
    }
    const ::Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override { return origin->PlayerViews(); }

private:
    std::shared_ptr<IGameView> origin;
    std::int32_t id;
};

// The first pass draws the table with every field card back in its thrower's hand, then holds everything
// below it still while the first attacker's seat shows its weakest trump; after that every pass renders.
class FirstShowTrumpGameView final : public IGameView, public std::enable_shared_from_this<FirstShowTrumpGameView> {
public:
    enum class State : std::int32_t { Wait = 0, Showing = 1, Done = 2 };

    explicit FirstShowTrumpGameView(std::shared_ptr<IGameView> origin);
    void Render(const ZuzezCore::Data::GameplayData& data) override;
    const ::Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override { return origin->PlayerViews(); }

    State CurrentState() const { return state; }

    // The snapshot with every field card back in its thrower's hand and an empty field of as many slots.
    // A thrower that names no player is a KeyNotFoundException.
    static ZuzezCore::Data::GameplayData ClearedTable(const ZuzezCore::Data::GameplayData& data);

private:
    // Holds the view weakly: a left game ends the show quietly. Done when the show ends, or fails.
    static Platform::Tasks::Task<void> Show(std::weak_ptr<FirstShowTrumpGameView> self,
                                            ZuzezCore::Data::GameplayData data);
    // The cleared table, then the first attacker's weakest trump shown on its seat.
    static Platform::Tasks::Task<void> Present(std::weak_ptr<FirstShowTrumpGameView> self,
                                               ZuzezCore::Data::GameplayData data);

    std::shared_ptr<IGameView> origin;
    State state = State::Wait;
};

// In a game against bots, the fast-forward button after the table on every pass.
class SpeedUpGameView final : public IGameView {
public:
    SpeedUpGameView(std::shared_ptr<IGameView> origin, Platform::Ref<Miscs::SpeedItUpButton> speedItUpButton,
                    ZuzezCore::Data::PlayerIdData playerId, bool use);
    void Render(const ZuzezCore::Data::GameplayData& data) override;
    const ::Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override { return origin->PlayerViews(); }

private:
    std::shared_ptr<IGameView> origin;
    Platform::Ref<Miscs::SpeedItUpButton> speedItUpButton;
    ZuzezCore::Data::PlayerIdData playerId;
    bool use;
};

// Renders a snapshot only when its field differs from the last one let through (the first always passes).
class PassOnlyNewsGameView final : public IGameView {
public:
    explicit PassOnlyNewsGameView(std::shared_ptr<IGameView> origin);
    void Render(const ZuzezCore::Data::GameplayData& data) override {
        if (shouldResetHintDataNotEquals.ShouldReset(data)) origin->Render(data);
    }
    const ::Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override { return origin->PlayerViews(); }

private:
    std::shared_ptr<IGameView> origin;
    Components::PassButtons::Hints::Valids::ShouldResetHintDataNotEquals shouldResetHintDataNotEquals;
};

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased
