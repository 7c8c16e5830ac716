#pragma once
// The one mover of card views: flies a card to a place and hands back a task that ends once it is there.
#include <limits>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"
#include "Platform/Tasks/Task.h"

namespace Gameplay::Cards {
class ViewCard;
}

namespace Gameplay {

class CardTransferManager final : public Platform::Component {
public:
    static constexpr float CheckInterval = 0.05f;
    static constexpr float DefaultDuration = std::numeric_limits<float>::quiet_NaN();

    // Flight time in seconds of game time.
    float duration = 0.35f;

    CardTransferManager();
    // The running engine's manager created last; NullReferenceException when there is none.
    static CardTransferManager& Instance();

    // Starts at the next drain of the main-thread queue; the task completes at the first check (every 50 ms
    // of game time) after the move has ended, also when something stopped it or the card is gone.
    Platform::Tasks::Task<void> Transfer(Cards::ViewCard& card, Platform::Vector2 to,
                                         float transferDuration = DefaultDuration);
    // Flies to the world position `to` has at the moment of the call.
    Platform::Tasks::Task<void> Transfer(Cards::ViewCard& card, const Platform::SceneObject& to,
                                         float transferDuration = DefaultDuration);

protected:
    void OnDestroy() override;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::CardTransferManager, "Gameplay.CardTransferManager");
