#pragma once
// Sends the crown to the bout's main attacker and the defender highlight to its defender, only when one of
// the two roles changed.
#include "ZuzezCore/Data/RoundPlayersData.h"

namespace Gameplay {
class Crowner;
class HighlightDefendingPlayerAvatar;
} // namespace Gameplay
namespace Gameplay::GameplayAdapter {
class PlayerViews;
}

namespace Gameplay::ViewLogic::GameplayViews::DataBased::Components {

class IPlayerHighlights {
public:
    virtual ~IPlayerHighlights() = default;
    virtual void Render(const ZuzezCore::Data::RoundPlayersData& playersData,
                        const GameplayAdapter::PlayerViews& playerViews) = 0;
};

class PlayerHighlights final : public IPlayerHighlights {
public:
    PlayerHighlights(Crowner& crowner, HighlightDefendingPlayerAvatar& highlightDefendingPlayerAvatar);

    // A failing lookup leaves the previous roles, so the next pass tries again.
    void Render(const ZuzezCore::Data::RoundPlayersData& playersData,
                const GameplayAdapter::PlayerViews& playerViews) override;

private:
    Crowner* crowner;
    HighlightDefendingPlayerAvatar* highlightDefendingPlayerAvatar;
    ZuzezCore::Data::RoundPlayersData previous;
};

} // namespace Gameplay::ViewLogic::GameplayViews::DataBased::Components
