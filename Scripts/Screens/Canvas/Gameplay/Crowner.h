#pragma once
// The bout's role markers: the crown that glides to the main attacker's seat, and the highlight frame of the
// defender's seat.
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Rendering/Color.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Screens/Canvas/Gameplay/IResetableGameplayObject.h"

namespace Gameplay::TableViewPlayer {
class PlayerView;
}

namespace Gameplay {

class Crowner final : public Platform::Component, public IResetableGameplayObject {
public:
    Platform::SceneObject* crown = nullptr;
    // Seconds the crown takes to reach most of the way to a new seat.
    float duration = 0.5f;

    void SetCrownTo(TableViewPlayer::PlayerView& playerView);
    void Hide();
    void ResetObject() override;
    TableViewPlayer::PlayerView* Target() const { return target.Get(); }

protected:
    void Awake() override;
    // Every frame one eased step towards the target's crown anchor, so the crown follows a seat that moves.
    void Update() override;

private:
    Platform::Vector2 startPose;
    Platform::Ref<TableViewPlayer::PlayerView> target;
};

class HighlightDefendingPlayerAvatar final : public Platform::Component {
public:
    Platform::Rendering::Color hoveringColor{1.f, 0.42f, 0.20f, 1};

    void Init(const std::vector<TableViewPlayer::PlayerView*>& players);
    void SetNewDefender(TableViewPlayer::PlayerView& playerView);

private:
    std::vector<Platform::Ref<TableViewPlayer::PlayerView>> allPlayers;
    bool initialized = false;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::Crowner, "Gameplay.Crowner");
ZUZEZ_TYPE_NAME(Gameplay::HighlightDefendingPlayerAvatar, "Gameplay.HighlightDefendingPlayerAvatar");
