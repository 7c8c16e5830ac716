#pragma once
// The discard pile: keeps every discarded card's view, face up, and flies new ones onto the pile.
#include <unordered_map>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"

namespace Gameplay::ViewLogic::GameplayViews::DataBased {

// Views by card for the face-up ones, in arrival order for the face-down ones.
class CachedCards {
public:
    explicit CachedCards(const std::vector<Cards::ViewCard*>& views = {});

    void Push(Cards::ViewCard& view);
    Cards::ViewCard& Pop(const Cards::ViewCard::State* state);
    bool Contains(const ZuzezCore::CardData& card) const { return links.contains(card); }
    std::size_t Count() const noexcept { return links.size() + hiddenCards.size(); }

private:
    std::unordered_map<ZuzezCore::CardData, Cards::ViewCard*> links;
    std::vector<Cards::ViewCard*> hiddenCards;
    std::size_t hiddenCardsCount = 0;
};

} // namespace Gameplay::ViewLogic::GameplayViews::DataBased

namespace Gameplay {

class OutStackView final : public Platform::Component, public ViewLogic::GameplayViews::DataBased::ICardHolderView {
public:
    void Render(const std::vector<ZuzezCore::CardData>& cards,
                ViewLogic::GameplayViews::DataBased::IViewCards& viewCards);
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override;
    Cards::ViewCard& PopAny();
    // The event-driven view's discard. The pile takes its cards through Render, so this fails with
    // NotImplementedException.
    Platform::Tasks::Task<void> Accept(std::vector<Cards::ViewCard*> views);
    std::size_t Count() const noexcept { return cachedCards.Count(); }

private:
    ViewLogic::GameplayViews::DataBased::CachedCards cachedCards;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::OutStackView, "Gameplay.OutStackView");
