#pragma once
// A seat's hand: a fixed pool of slot objects, one active slot per held card view, and the cards flown onto
// their slots again and again. My hand is sorted trump suit first; the further right a card lies, the later
// it is drawn. Also plays the start-trump reveal.
#include <cstdint>
#include <optional>
#include <random>
#include <stack>
#include <string>
#include <utility>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/IResetableGameplayObject.h"
#include "ZuzezCore/Cards/Suit.h"

namespace Gameplay::TableViewPlayer {

class PlayerCardHolder final : public Platform::Component, public IResetableGameplayObject {
public:
    struct TrumpShow {
        float preDuration = 1;
        float inDuration = 0.2f;
        float onDuration = 0.7f;
        float outDuration = 0.3f;
        float upHeight = 100;
    };

    // Orders views ascending: face down -1, a trump -100 + rank, any other suit * 100 + rank.
    class CardComparer {
    public:
        explicit CardComparer(ZuzezCore::Suit trump);
        static int Value(const Cards::ViewCard& view, ZuzezCore::Suit trump);
        bool operator()(const Cards::ViewCard* a, const Cards::ViewCard* b) const {
            return Value(*a, trump) < Value(*b, trump);
        }

    private:
        ZuzezCore::Suit trump;
    };

    static constexpr float LayoutPeriod = 0.2f;

    Platform::SceneObject* cardHoldParent = nullptr;
    float duration = 0.5f;
    TrumpShow showTrump;
    int slotCount = 36;
    float holdScale = 1;
    float changeScaleDuration = 0.2f;
    // Arranges the active slots before each layout (a fan or a row); none leaves them where they are.
    std::function<void(const std::vector<Platform::SceneObject*>& activeSlots)> arrangeSlots;

    void SetTrump(ZuzezCore::Suit trump);
    // Taken in at the next drain of the main-thread queue, laid out at the end of that frame.
    void AddCards(std::vector<Cards::ViewCard*> cards);
    // The first view holding exactly that state; "Pair not found" otherwise.
    Cards::ViewCard& GetCard(const Cards::ViewCard::State& state, bool affectScale);
    // The first view face up as `card`; "Card not found {0} {1}" otherwise.
    Cards::ViewCard& GetCard(const ZuzezCore::CardData& card, bool affectScale);
    // "Card holder has no cards: {path}" on an empty hand.
    Cards::ViewCard& GetRandomCard(bool affectScale);
    std::vector<Cards::ViewCard*> GetAllCards();
    std::vector<Cards::ViewCard*> PeekAllCards() const;
    std::vector<ZuzezCore::CardData> CardRemains() const;
    std::vector<const Cards::ViewCard::State*> ShowCards() const;
    int CardsCount() const noexcept { return static_cast<int>(_slotCardMap.size()); }
    bool Holds(const Cards::ViewCard& view) const;
    void AttachToSlot();
    Platform::Tasks::Task<void> ShowTrump(ZuzezCore::CardData card, bool isMePlayer);
    void ResetObject() override;

    const std::vector<Platform::SceneObject*>& SlotObjects() const noexcept { return _slots; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Views by weak handle: one destroyed under the hand is dropped, never read.
    using Pair = std::pair<Platform::SceneObject*, Platform::Ref<Cards::ViewCard>>;
    Cards::ViewCard& TakeOut(std::size_t index, bool affectScale);
    void QueueLayout();
    std::string Path() const;
    static Platform::Tasks::Task<void> Reveal(Platform::Ref<PlayerCardHolder> self, ZuzezCore::CardData card,
                                              bool isMePlayer, TrumpShow timing);

    std::vector<Platform::SceneObject*> _slots;
    std::stack<Platform::SceneObject*, std::vector<Platform::SceneObject*>> _freeSlots;
    // In insertion order, as the system enumerates its map.
    std::vector<Pair> _slotCardMap;
    std::optional<CardComparer> _cardComparer;
    std::optional<ZuzezCore::Suit> trump;
    std::mt19937 _random;
    std::optional<Platform::Tasks::CancellationTokenSource> periodic;
    bool layoutQueued = false;
    // Reused by every layout, so laying out allocates nothing.
    std::vector<Platform::SceneObject*> scratchSlots;
    std::vector<Cards::ViewCard*> scratchViews;
};

} // namespace Gameplay::TableViewPlayer

ZUZEZ_TYPE_NAME(Gameplay::TableViewPlayer::PlayerCardHolder, "Gameplay.TableViewPlayer.PlayerCardHolder");
