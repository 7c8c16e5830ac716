#pragma once
// The face pictures of the 36 cards, one set per suit, drawn by the card painter on first use, at the size a
// card is drawn at 1920x1080: a new game opens without painting the whole deck at once.
#include <memory>

#include "Common/System/TypeName.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/Scene/Component.h"
#include "ZuzezCore/Cards/CardData.h"

namespace Gameplay {

class CardImageMaster : public Platform::Component {
public:
    struct CardStack {
        std::shared_ptr<Platform::Rendering::Sprite> c6, c7, c8, c9, c10, jack, queen, king, ace;
    };

    CardStack clubs, diamonds, hearts, spades;

    // Pictures of 150x210, a card's size on the table.
    static constexpr int Width = 150, Height = 210;

    // The card's face, painted into its set the first time; ArgumentOutOfRangeException for a suit or rank
    // without a member.
    const std::shared_ptr<Platform::Rendering::Sprite>& Get(const ZuzezCore::CardData& card);
    // The shared back of every card.
    static const std::shared_ptr<Platform::Rendering::Sprite>& Back();
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::CardImageMaster, "Gameplay.CardImageMaster");
