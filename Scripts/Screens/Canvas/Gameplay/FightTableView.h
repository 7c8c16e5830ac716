#pragma once
// The field of the current bout: a row of slots, each with at most one attack card and one cover card over
// it. Render only adds cards that are new in the snapshot; cards leave when another holder takes them.
#include <functional>
#include <optional>
#include <vector>

#include "Common/System/Exception.h"
#include "Common/System/TypeName.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Cancellation.h"
#include "Scripts/Screens/Canvas/Gameplay/IResetableGameplayObject.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"
#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/Data/FieldData.h"

namespace Gameplay {

class FightTableView final : public Platform::Component,
                             public ViewLogic::GameplayViews::DataBased::ICardHolderView,
                             public IResetableGameplayObject {
public:
    class SlotException : public System::Exception {
    public:
        int SlotID() const noexcept { return slotId; }

    protected:
        SlotException(std::string_view className, int slotId);

    private:
        int slotId;
    };
    class SetCardAlreadyPresentedException final : public SlotException {
    public:
        explicit SetCardAlreadyPresentedException(int id) : SlotException("SetCardAlreadyPresentedException", id) {}
    };
    class SetCardIsNullException final : public SlotException {
    public:
        explicit SetCardIsNullException(int id) : SlotException("SetCardIsNullException", id) {}
    };
    class CoverCardAlreadyPresentedException final : public SlotException {
    public:
        explicit CoverCardAlreadyPresentedException(int id) : SlotException("CoverCardAlreadyPresentedException", id) {}
    };

    class Slot {
    public:
        Slot(int id, Platform::SceneObject* transform, std::function<Platform::Vector2()> offset, float cardScale,
             float cardChangeScaleDuration);

        int Id() const noexcept { return _id; }
        Platform::SceneObject& Transform() const;
        Platform::Vector2 Position() const { return Transform().WorldPosition(); }
        Cards::ViewCard* SetCard() const noexcept { return _setCard; }
        Cards::ViewCard* CoveredCard() const noexcept { return _coverCard; }
        bool IsSet() const noexcept { return _setCard != nullptr; }
        bool IsCovered() const noexcept { return _coverCard != nullptr; }
        bool IsFree() const noexcept { return !IsSet() && !IsCovered(); }

        void Set(Cards::ViewCard* card);
        void Cover(Cards::ViewCard* card);
        // Forgets the card if this slot holds it.
        bool Forget(const Cards::ViewCard* card) noexcept;
        // Sends the cards that are neither at their places nor on their way there back to them.
        void Reattach();

    private:
        void Fly(Cards::ViewCard& card, Platform::Vector2 target);

        int _id;
        Platform::SceneObject* _transform;
        std::function<Platform::Vector2()> _offset;
        float _cardScale, _cardChangeScaleDuration;
        Cards::ViewCard* _setCard = nullptr;
        Cards::ViewCard* _coverCard = nullptr;
    };

    // Where an attack card lies relative to its slot, in screen heights.
    Platform::Vector2 offset{0, 0};
    float _cardScale = 1;
    float _cardChangeScaleDuration = 0.2f;
    static constexpr float ReattachPeriod = 0.2f;
    static constexpr float TurnUprightDuration = 0.5f;

    const std::vector<Slot>& Slots() const noexcept { return _slots; }
    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& Covered() noexcept { return _covered; }
    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& Freed() noexcept { return _freed; }
    bool Initialized() const noexcept { return cardJudge.has_value(); }

    void Init(ZuzezCore::Suit trump);
    void Render(const ZuzezCore::Data::FieldData& fieldData,
                ViewLogic::GameplayViews::DataBased::IViewCards& viewCards);
    Cards::ViewCard& Pop(const ZuzezCore::CardData& card) override;
    void SetAt(Cards::ViewCard& card, int index);
    void CoverAt(Cards::ViewCard& card, int index);
    // The nearest slot (free ones only when asked) and its distance; lower index on ties; null and +infinity
    // when there is none.
    Slot* GetNearestSlotOrNull(Platform::Vector2 position, bool freeRequire, float& distance);
    std::optional<int> GetNextFreeSlotOrNull() const;
    bool AllSlotsIsFree() const;
    Slot& GetSlot(int id);
    // The lowest slot whose attack card shows `card`; "Card not found" otherwise.
    int GetSlotWithSetCard(const std::optional<ZuzezCore::CardData>& card) const;

    bool CanSetAny() const;
    // Attack views of set, uncovered slots that the face-up `card` beats.
    std::vector<Cards::ViewCard*> CanCover(const Cards::ViewCard& card) const;
    bool IsFree(int id);
    void Dettach(const Cards::ViewCard& card);
    std::vector<Cards::ViewCard*> PeekAllCards() const;
    bool IsAllCovered() const;
    std::vector<Cards::ViewCard*> Free();
    void ResetObject() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CheckIndex(int index) const;
    void Reattach();

    std::vector<Slot> _slots;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _covered, _freed;
    std::optional<ZuzezCore::CardJudge> cardJudge;
    std::optional<Platform::Tasks::CancellationTokenSource> reattach;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::FightTableView, "Gameplay.FightTableView");
