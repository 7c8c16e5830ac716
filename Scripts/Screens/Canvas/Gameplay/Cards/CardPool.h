#pragma once
// Makes card views from the card-view template.
#include <stack>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Template.h"
#include "ZuzezCore/Cards/CardData.h"

namespace Gameplay {
class CardImageMaster;
}
namespace Gameplay::Cards {
class ViewCard;

// Card size at the standard scale, in canvas units.
inline constexpr float CardWidth = 150;
inline constexpr float CardHeight = 210;

// The card-view template: shadow, face, back and glow frame under one object with a ViewCard and a Dragable.
Platform::Template<ViewCard> ViewCardTemplate(Gameplay::CardImageMaster& images);
} // namespace Gameplay::Cards

class CardPool final : public Platform::Component {
public:
    static constexpr int Count = 36;

    Platform::Template<Gameplay::Cards::ViewCard> cardTemplate;

    // A new active view under the pool, face up as `card`.
    Gameplay::Cards::ViewCard& Generate(const ZuzezCore::CardData& card);
    // 36 new inactive face-down views.
    std::stack<Gameplay::Cards::ViewCard*> GenerateStack();
};

ZUZEZ_TYPE_NAME(CardPool, "CardPool");
