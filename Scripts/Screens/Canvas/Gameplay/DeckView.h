#pragma once
// The deck: a fanned stack of face-down cards, the face-up trump card under it, the remaining-cards
// counter, and the trump-suit symbol that shows once the deck is exhausted.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tweening/Ease.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"
#include "ZuzezCore/Data/DeckData.h"

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace Gameplay::GameplayAdapter {
class PlayerViews;
}
namespace Gameplay::TableViewPlayer {
class EnemyPlayerView;
class MeTablePlayerView;
} // namespace Gameplay::TableViewPlayer

namespace Gameplay {

class DeckCounter final : public Platform::Component {
public:
    Platform::UI::Text* countText = nullptr;
    float hideDuration = 0.25f;
    Platform::Tweening::Ease hideEase = Platform::Tweening::Ease::InBack;
    float showDuration = 0.25f;
    Platform::Tweening::Ease showEase = Platform::Tweening::Ease::OutBack;

    // Shows the count; at 0 hides the counter.
    void Render(int count);
    void Hide();
    void Show();

protected:
    void Awake() override;

private:
    Platform::Vector2 startScale{1, 1};
    int shown = -1;
};

class DeckView final : public Platform::Component, public ViewLogic::GameplayViews::DataBased::ICardHolderView {
public:
    Platform::SceneObject* trumpPose = nullptr;
    Platform::Vector2 cardOffset{-1.5f, 1.5f};
    DeckCounter* deckCounter = nullptr;
    Platform::UI::Image* shadow = nullptr;
    Platform::UI::Image* suitImage = nullptr;
    std::array<std::shared_ptr<Platform::Rendering::Sprite>, 4> suits;

    // Every card that leaves the deck, the trump card included; the running engine's event.
    static System::Event<void()>& Sent();

    void Render(const ZuzezCore::Data::DeckData& deckData, ViewLogic::GameplayViews::DataBased::IViewCards& viewCards);
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override;
    // The first face-down card, else the trump card; "No cards" when empty.
    Cards::ViewCard& PopAny();

    // The event-driven view's dealing. The table deals through Render, so these raise
    // NotImplementedException.
    void Init(const std::optional<ZuzezCore::CardData>& trumpCard, int count);
    void FirstSend(const GameplayAdapter::PlayerViews& playerViews, const std::vector<ZuzezCore::CardData>& myCards);
    void SendCards(TableViewPlayer::EnemyPlayerView& enemyView, int count);
    void SendCards(TableViewPlayer::MeTablePlayerView& myView, const std::vector<ZuzezCore::CardData>& cards);
    void InsertCards(std::vector<Cards::ViewCard*> views);

    const std::vector<Cards::ViewCard*>& HiddenCards() const noexcept { return hiddenCards; }
    Cards::ViewCard* TrumpCard() const noexcept { return trumpCard; }

private:
    void LayOut();

    std::vector<Cards::ViewCard*> hiddenCards;
    Cards::ViewCard* trumpCard = nullptr;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::DeckView, "Gameplay.DeckView");
ZUZEZ_TYPE_NAME(Gameplay::DeckCounter, "Gameplay.DeckCounter");
