/*
 * Keeps the card views of the discard pile and brings in new ones. Render takes each card not yet
 * in the cache from the other holders through IViewCards, records it and starts its flight. The
 * cache files face-up views by card and face-down views in a queue, so the state a view has when
 * pushed decides how it can be popped. It holds plain pointers and does not own the views.
 */
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"

#include "Scripts/Screens/Canvas/Gameplay/CardTransferManager.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "ZuzezCore/Data/OutOfRange.h"

namespace Gameplay::ViewLogic::GameplayViews::DataBased {

using Cards::ViewCard;

CachedCards::CachedCards(const std::vector<ViewCard*>& views) {
    for (auto* view : views)
        if (view) Push(*view);
}

void CachedCards::Push(ViewCard& view) {
    const auto* state = view.CurrentState();
    // States are compared by address, which relies on hidden() giving the same object each time.
    if (state == &ViewCard::State::hidden()) {
        hiddenCards.push_back(&view);
        hiddenCardsCount = hiddenCards.size();
        return;
    }
    auto card = view.ShownCard();
    // A view that is neither hidden nor showing a card cannot be filed.
    if (!card) ZuzezCore::Data::ThrowOutOfRange("state");
    if (links.contains(*card))
        throw System::ArgumentException("An item with the same key has already been added. Key: " + card->ToString());
    links.emplace(*card, &view);
}

// Removes the view from the cache as well as returning it. A hidden request takes the view that
// was pushed first; a shown one needs that exact card.
ViewCard& CachedCards::Pop(const ViewCard::State* state) {
    if (state == &ViewCard::State::hidden()) {
        if (hiddenCards.empty()) ZuzezCore::Data::ThrowOutOfRange("index");
        auto* view = hiddenCards.front();
        hiddenCards.erase(hiddenCards.begin());
        hiddenCardsCount = hiddenCards.size();
        return *view;
    }
    auto* shown = dynamic_cast<const ViewCard::State::Shown*>(state);
    if (!shown) ZuzezCore::Data::ThrowOutOfRange("state");
    auto it = links.find(shown->CardData());
    if (it == links.end())
        throw System::KeyNotFoundException("The given key '" + shown->CardData().ToString() +
                                           "' was not present in the dictionary.");
    // The pointer is read out before erase makes the iterator invalid.
    auto* view = it->second;
    links.erase(it);
    return *view;
}

} // namespace Gameplay::ViewLogic::GameplayViews::DataBased

namespace Gameplay {

void OutStackView::Render(const std::vector<ZuzezCore::CardData>& cards,
                          ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) {
    for (const auto& card : cards) {
        // Makes repeated renders cheap: after [A, B], rendering [A, B, C] moves just C. Cards
        // absent from the list are not removed.
        if (cachedCards.Contains(card)) continue;
        auto& view = viewCards.Pop(card, *this);
        // Cached before the flight, which is not awaited, so a render during the flight does not
        // fetch the card again.
        cachedCards.Push(view);
        CardTransferManager::Instance().Transfer(view, GameObject()).Detach();
    }
}

Cards::ViewCard& OutStackView::Pop(const ZuzezCore::CardData& card) {
    return cachedCards.Pop(&Cards::ViewCard::State::Shown::From(card));
}

Cards::ViewCard& OutStackView::PopAny() { throw System::InvalidOperationException(); }

Platform::Tasks::Task<void> OutStackView::Accept(std::vector<Cards::ViewCard*>) {
    throw System::NotImplementedException();
    // Never reached, but it makes the function a coroutine, so the throw happens inside the task's
    // body.
    co_return;
}

} // namespace Gameplay
