#pragma once
// What a drop of one of my cards means: a cover, a transfer, an attack, or nothing, in which case the card
// goes back to its place in my hand. Asks the distance rule, my role, the rule hints and, where there is a
// choice, a dialog; then starts the card's flight and only then tells my participant.
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "ZuzezCore/Cards/CardData.h"

class DialogCoverMultiply;
class DialogDefendOrTranslate;
namespace UI::Popups {
class INotifyPopup;
}
namespace Miscs::CardThrowResultTextMappers {
class AbstractCardThrowResultTextMapper;
}
namespace Gameplay {
class Dragable;
class FightTableView;
} // namespace Gameplay
namespace Gameplay::Cards {
class ViewCard;
}
namespace Gameplay::ViewLogic::GameplayViews::DataBased {
class IViewCards;
}

namespace Gameplay::TableViewPlayer {

class IPlayerRepresenter;
class PlayerCardHolder;
class CardSuspendMoveEmulator;
class ThrowJudge;

class IDistanceField {
public:
    virtual ~IDistanceField() = default;
    virtual bool InRange(Platform::Vector2 pose) const = 0;
};

// Near enough: the nearest slot lies closer than `maxAllowedDistance` screen heights.
class UnderMaxDistanceField final : public IDistanceField {
public:
    UnderMaxDistanceField(FightTableView& fightTableView, float maxAllowedDistance);
    bool InRange(Platform::Vector2 pose) const override;

private:
    FightTableView* fightTableView;
    float maxAllowedDistance;
};

class HandleDrag {
public:
    static constexpr const char* FullFieldText = "Максимальное количество карт";

    HandleDrag(PlayerCardHolder& cardHolder, FightTableView& fightTableView, DialogCoverMultiply* dialogCoverMultiply,
               DialogDefendOrTranslate* dialogDefendOrTranslate,
               ViewLogic::GameplayViews::DataBased::IViewCards& viewCards, IPlayerRepresenter& player,
               CardSuspendMoveEmulator& suspendMoveEmulator, std::unique_ptr<IDistanceField> distanceField,
               std::function<bool()> meDefender, std::function<bool()> meMainAttacker,
               Platform::SceneObject* holdParent, UI::Popups::INotifyPopup* notifyPopup,
               const Miscs::CardThrowResultTextMappers::AbstractCardThrowResultTextMapper* textMapper,
               std::shared_ptr<ThrowJudge> throwJudge);

    void DragableOnBegun(Platform::Vector2 position, Dragable& dragable);
    void DragableOnEnded(Platform::Vector2 pose, Dragable& dragable);

    // With a slot: `onSuccess` on it; without: the card returns and the toast says the field is full.
    void TryFullFieldTable(Cards::ViewCard& card, std::optional<int> slotId,
                           const std::function<void(Cards::ViewCard&, int)>& onSuccess);
    void RequestAttack(Cards::ViewCard& card, int slot);
    void RequestTranslate(Cards::ViewCard& card, int slot);
    void RequestDefend(Cards::ViewCard& card, int slot);
    ZuzezCore::CardData StartMove(Cards::ViewCard& card, int slot);
    static ZuzezCore::CardData EnsureCard(const Cards::ViewCard& card);
    void ReturnHoldPoint(Dragable& dragable);

    // The game time at which the last flight began; none before the first drop.
    std::optional<double> PreviousDragFinish() const noexcept { return previousDragFinish; }
    void SetPreviousDragFinish(std::optional<double> value) noexcept { previousDragFinish = value; }
    bool QuestionPending() const noexcept { return questionPending; }

private:
    // With more than one candidate, or when `ask`, the cover dialog chooses.
    void Defend(Platform::Ref<Dragable> dragable, const std::vector<ZuzezCore::CardData>& cover, bool ask);
    void DefendSlotOf(Platform::Ref<Dragable> dragable, const ZuzezCore::CardData& attackCard);

    PlayerCardHolder* cardHolder;
    FightTableView* fightTableView;
    DialogCoverMultiply* dialogCoverMultiply;
    DialogDefendOrTranslate* dialogDefendOrTranslate;
    std::unordered_map<const Dragable*, Platform::Ref<Platform::SceneObject>> parentCardMap;
    ViewLogic::GameplayViews::DataBased::IViewCards* viewCards;
    IPlayerRepresenter* player;
    CardSuspendMoveEmulator* suspendMoveEmulator;
    std::unique_ptr<IDistanceField> distanceField;
    std::function<bool()> meDefender, meMainAttacker;
    Platform::SceneObject* holdParent;
    UI::Popups::INotifyPopup* notifyPopup;
    const Miscs::CardThrowResultTextMappers::AbstractCardThrowResultTextMapper* textMapper;
    std::shared_ptr<ThrowJudge> throwJudge;
    std::optional<double> previousDragFinish;
    bool questionPending = false;
    // The dialogs' answers reach this object only while it lives: its seat makes a new one for each game.
    Platform::OwnLife life;
};

} // namespace Gameplay::TableViewPlayer
