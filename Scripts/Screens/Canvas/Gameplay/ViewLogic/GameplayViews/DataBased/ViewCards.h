#pragma once
// The card registry: which holder of the table (deck, hands, field, discard pile, cards in flight) owns the
// view of each card. A holder that finds a card in its snapshot that it does not own asks the registry,
// which takes the view from its owner, or has the card pool make it, and records the asker as the owner.
#include <functional>
#include <unordered_map>

#include "Common/System/TypeName.h"
#include "ZuzezCore/Cards/CardData.h"

namespace Gameplay::Cards {
class ViewCard;
}

namespace Gameplay::ViewLogic::GameplayViews::DataBased {

// A holder of card views. Pop hands the view of `card` over, face up as that card, and forgets it; the view
// is neither moved nor re-parented: the receiving holder places it.
class ICardHolderView {
public:
    virtual ~ICardHolderView() = default;
    virtual Cards::ViewCard& Pop(const ZuzezCore::CardData& card) = 0;
};

class IViewCards {
public:
    virtual ~IViewCards() = default;
    virtual Cards::ViewCard& Pop(const ZuzezCore::CardData& card, ICardHolderView& to) = 0;
    virtual bool IsOwner(const ZuzezCore::CardData& card, const ICardHolderView& holder) const = 0;
};

class ViewCards final : public IViewCards {
public:
    // Makes the first view of a card; a null result fails the request.
    using CardConstructor = std::function<Cards::ViewCard*(const ZuzezCore::CardData&)>;

    explicit ViewCards(CardConstructor cardConstructor);

    // The owner's failure passes through unchanged and leaves the owner recorded.
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card, ICardHolderView& to) override;
    bool IsOwner(const ZuzezCore::CardData& card, const ICardHolderView& holder) const override;

private:
    CardConstructor cardConstructor;
    std::unordered_map<ZuzezCore::CardData, ICardHolderView*> cardToHolderViews;
};

namespace Components {
// A holder nothing builds: its Pop is not implemented.
class FloatingCards final : public ICardHolderView {
public:
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override;
};
} // namespace Components

} // namespace Gameplay::ViewLogic::GameplayViews::DataBased

ZUZEZ_TYPE_NAME(Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards,
                "Gameplay.ViewLogic.GameplayViews.DataBased.ViewCards");
