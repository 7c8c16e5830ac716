#pragma once
// The innermost view of the chain: hands each part of the snapshot to its table views, in the order deck,
// seats, role markers, field, discard pile, pass button. Every table view acts only on what differs from
// what it shows, so an unchanged snapshot costs lookups only.
#include <functional>
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/IGameView.h"
#include "ZuzezCore/Cards/Suit.h"
#include "ZuzezCore/IReadonlyTable.h"

namespace Gameplay {
class FightTableView;
class DeckView;
class OutStackView;
} // namespace Gameplay
namespace Gameplay::ViewLogic::GameplayViews::DataBased {
class IViewCards;
namespace Components {
class IPlayerHighlights;
}
} // namespace Gameplay::ViewLogic::GameplayViews::DataBased
namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons {
class IPassButton;
}

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased {

using ::Gameplay::ViewLogic::GameplayViews::IGameView;

class DataBasedGameView final : public IGameView {
public:
    using PlayerViewsConstructor =
        std::function<std::shared_ptr<::Gameplay::GameplayAdapter::PlayerViews>(ZuzezCore::Suit)>;
    using IViewCards = ::Gameplay::ViewLogic::GameplayViews::DataBased::IViewCards;
    using IPlayerHighlights = ::Gameplay::ViewLogic::GameplayViews::DataBased::Components::IPlayerHighlights;
    using IPassButton = Components::PassButtons::IPassButton;

    // The table views belong to the game's table content and die with it; the chain dies first.
    DataBasedGameView(std::shared_ptr<ZuzezCore::IReadonlyTable> table, PlayerViewsConstructor playerViewsConstructor,
                      std::shared_ptr<IViewCards> viewCards, Platform::Ref<::Gameplay::FightTableView> fightTableView,
                      std::shared_ptr<IPlayerHighlights> playerHighlights, Platform::Ref<::Gameplay::DeckView> deckView,
                      Platform::Ref<::Gameplay::OutStackView> outStackView, std::shared_ptr<IPassButton> passButton);

    void Render(const ZuzezCore::Data::GameplayData& data) override;
    // NullReferenceException "Not intialized" before the first render.
    const ::Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override;

private:
    std::weak_ptr<ZuzezCore::IReadonlyTable> table; // kept, never read
    PlayerViewsConstructor playerViewsConstructor;
    std::shared_ptr<IViewCards> viewCards;
    Platform::Ref<::Gameplay::FightTableView> fightTableView;
    std::shared_ptr<IPlayerHighlights> playerHighlights;
    Platform::Ref<::Gameplay::DeckView> deckView;
    Platform::Ref<::Gameplay::OutStackView> outStackView;
    std::shared_ptr<IPassButton> passButton;
    std::shared_ptr<::Gameplay::GameplayAdapter::PlayerViews> playerViews;
};

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased
