/*
 * Keeps one entry per card, pointing to the holder that has its view. Pop either moves the view
 * from the recorded holder or makes it on first request. Holders are stored as raw pointers, so
 * they must stay alive while the registry can still call them.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"

#include "Common/System/Exception.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"

namespace Gameplay::ViewLogic::GameplayViews::DataBased {

ViewCards::ViewCards(CardConstructor cardConstructor) : cardConstructor(std::move(cardConstructor)) {
    // Space for 36 cards up front, so the map does not rehash until it grows past that.
    cardToHolderViews.reserve(36);
}

Cards::ViewCard& ViewCards::Pop(const ZuzezCore::CardData& card, ICardHolderView& to) {
    Cards::ViewCard* view = nullptr;
    auto it = cardToHolderViews.find(card);
    if (it != cardToHolderViews.end()) {
        view = &it->second->Pop(card);
        it->second = &to;
        return *view;
    }
    if (!cardConstructor) throw System::NullReferenceException("cardConstructor is null");
    // The null check comes before the entry is added, so a failed construction records no owner
    // and the next request tries again.
    view = DataBehaviourFramework::EnsureNotNull(cardConstructor(card));
    cardToHolderViews.emplace(card, &to);
    return *view;
}

bool ViewCards::IsOwner(const ZuzezCore::CardData& card, const ICardHolderView& holder) const {
    auto it = cardToHolderViews.find(card);
    // Compares addresses; a card that was never requested has no owner, so the answer is false.
    return it != cardToHolderViews.end() && it->second == &holder;
}

namespace Components {
Cards::ViewCard& FloatingCards::Pop(const ZuzezCore::CardData&) { throw System::NotImplementedException(); }
} // namespace Components

} // namespace Gameplay::ViewLogic::GameplayViews::DataBased
