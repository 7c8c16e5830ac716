/*
 * Decides where a dropped card goes. DragableOnBegun remembers the card's parent and lifts it to
 * the drag layer; DragableOnEnded then either sends it home through ReturnHoldPoint or passes it
 * to one of the Request methods, which share StartMove. Either way the entry in parentCardMap is
 * erased, so an entry stands for a card still in the air or waiting for an answer. Dialog answers
 * arrive through callbacks that hold weak references and check them first, and questionPending
 * keeps a second question from opening meanwhile.
 */
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/HandleDrag.h"

#include "Common/System/TextForm.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/UI/Canvas.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IPlayerRepresenter.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

namespace Gameplay::TableViewPlayer {

using Cards::ViewCard;

UnderMaxDistanceField::UnderMaxDistanceField(FightTableView& fightTableView, float maxAllowedDistance)
    : fightTableView(&fightTableView), maxAllowedDistance(maxAllowedDistance) {}

bool UnderMaxDistanceField::InRange(Platform::Vector2 pose) const {
    float distance = 0;
    fightTableView->GetNearestSlotOrNull(pose, false, distance);
    // Dividing by the screen height makes the limit independent of resolution: 270 units on a
    // screen 1080 high give 0.25, which passes a limit of 0.3 but not one of 0.25, as the
    // comparison is strict.
    float relative = distance / Platform::UI::Canvas::ScreenHeight();
    Platform::Debug::Log("Distance to slot is " + System::ToString(relative) + " and maxAllowed " +
                         System::ToString(maxAllowedDistance));
    return relative < maxAllowedDistance;
}

// Owns the distance rule and shares the judge; everything else is kept as a plain pointer and must
// outlive this object. The two dialogs and `notifyPopup` may be null and are tested before use,
// while the other collaborators are used unchecked.
HandleDrag::HandleDrag(PlayerCardHolder& cardHolder, FightTableView& fightTableView,
                       DialogCoverMultiply* dialogCoverMultiply, DialogDefendOrTranslate* dialogDefendOrTranslate,
                       ViewLogic::GameplayViews::DataBased::IViewCards& viewCards, IPlayerRepresenter& player,
                       CardSuspendMoveEmulator& suspendMoveEmulator, std::unique_ptr<IDistanceField> distanceField,
                       std::function<bool()> meDefender, std::function<bool()> meMainAttacker,
                       Platform::SceneObject* holdParent, UI::Popups::INotifyPopup* notifyPopup,
                       const Miscs::CardThrowResultTextMappers::AbstractCardThrowResultTextMapper* textMapper,
                       std::shared_ptr<ThrowJudge> throwJudge)
    : cardHolder(&cardHolder), fightTableView(&fightTableView), dialogCoverMultiply(dialogCoverMultiply),
      dialogDefendOrTranslate(dialogDefendOrTranslate), viewCards(&viewCards), player(&player),
      suspendMoveEmulator(&suspendMoveEmulator), distanceField(std::move(distanceField)),
      meDefender(std::move(meDefender)), meMainAttacker(std::move(meMainAttacker)), holdParent(holdParent),
      notifyPopup(notifyPopup), textMapper(textMapper), throwJudge(std::move(throwJudge)) {}

void HandleDrag::DragableOnBegun(Platform::Vector2, Dragable& dragable) {
    auto& object = dragable.GameObject();
    // A card still lying on the drag layer (its drop awaits an answer) keeps the parent it came from.
    if (object.Parent() != holdParent || !parentCardMap.contains(&dragable))
        parentCardMap[&dragable] = object.Parent() ? object.Parent()->Handle() : Platform::Ref<Platform::SceneObject>{};
    object.SetParent(holdParent, true);
}

void HandleDrag::ReturnHoldPoint(Dragable& dragable) {
    Platform::Debug::Log("My Throw card return");
    auto it = parentCardMap.find(&dragable);
    if (it != parentCardMap.end()) {
        // The parent is held weakly: if it has been destroyed meanwhile, the card stays where it
        // is in the tree, but its entry still goes and the holder still lays out its cards.
        if (auto* parent = it->second.Get()) dragable.GameObject().SetParent(parent, true);
        parentCardMap.erase(it);
    }
    cardHolder->AttachToSlot();
}

ZuzezCore::CardData HandleDrag::EnsureCard(const ViewCard& card) {
    auto face = card.ShownCard();
    if (!face) {
        const auto* state = card.CurrentState();
        // The type name serves only the message, and only a hidden card gets one.
        std::string type = dynamic_cast<const ViewCard::State::Hidden*>(state)
                               ? std::string(System::TypeName<ViewCard::State::Hidden>())
                               : std::string();
        throw System::InvalidOperationException("Card must be shown: " + card.GameObject().Name() + " " + type);
    }
    return *face;
}

ZuzezCore::CardData HandleDrag::StartMove(ViewCard& card, int slot) {
    previousDragFinish = Platform::Engine::Current().Time();
    // Checked before the Pop, so a card without a face throws while it is still among the view
    // cards and no flight has begun.
    auto data = EnsureCard(card);
    auto& view = viewCards->Pop(data, *suspendMoveEmulator);
    suspendMoveEmulator->StartMovement(&view, fightTableView->GetSlot(slot).Position());
    // The card won't return to its old parent now. The map is keyed by address, so an entry left
    // behind could be taken for that of a later Dragable at the same address.
    parentCardMap.erase(&card.Dragable());
    return data;
}

void HandleDrag::RequestAttack(ViewCard& card, int slot) {
    Platform::Debug::Log("Request Attack");
    // StartMove runs first, as the argument, so the flight is under way when the player hears of
    // the attack. The slot only aims the flight here; RequestDefend also passes it on, since a
    // cover belongs to one particular attack card.
    player->AttackByCard(StartMove(card, slot));
}

void HandleDrag::RequestTranslate(ViewCard& card, int slot) {
    Platform::Debug::Log("Request Translate");
    player->TranslateByCard(StartMove(card, slot));
}

void HandleDrag::RequestDefend(ViewCard& card, int slot) {
    Platform::Debug::Log("Request Defend");
    player->DefendByCard(StartMove(card, slot), slot);
}

void HandleDrag::TryFullFieldTable(ViewCard& card, std::optional<int> slotId,
                                   const std::function<void(ViewCard&, int)>& onSuccess) {
    if (slotId) {
        fightTableView->GetSlot(*slotId);
        onSuccess(card, *slotId);
        return;
    }
    ReturnHoldPoint(card.Dragable());
    if (notifyPopup) notifyPopup->Notify(FullFieldText);
}

void HandleDrag::DefendSlotOf(Platform::Ref<Dragable> dragable, const ZuzezCore::CardData& attackCard) {
    auto* d = dragable.Get();
    if (!d) return;
    int index = 0;
    // Only the lookup is guarded: an exception from RequestDefend itself passes through to the
    // caller.
    try {
        index = fightTableView->GetSlotWithSetCard(attackCard);
    } catch (const System::Exception&) {
        // The attack card left the field while the question was open: the card goes home.
        ReturnHoldPoint(*d);
        return;
    }
    RequestDefend(d->ViewCard(), index);
}

void HandleDrag::Defend(Platform::Ref<Dragable> dragable, const std::vector<ZuzezCore::CardData>& cover, bool ask) {
    if (cover.size() == 1 && !ask) {
        DefendSlotOf(dragable, cover.front());
        return;
    }
    // With several candidates and no dialog to choose between them, the card goes home rather than
    // covering an arbitrary one.
    if (!dialogCoverMultiply) {
        if (auto* d = dragable.Get()) ReturnHoldPoint(*d);
        return;
    }
    // Set before the dialog opens: if the answer came during the call itself, setting it
    // afterwards would leave the flag up with no question open.
    questionPending = true;
    dialogCoverMultiply->ShowForResult(cover,
                                       [self = life.Of(this), dragable](std::optional<ZuzezCore::CardData> card) {
                                           auto* me = self.Get();
                                           if (!me) return;
                                           // Cleared before the card is looked up, since a card
                                           // destroyed meanwhile would otherwise leave the flag up
                                           // and send every later drop home.
                                           me->questionPending = false;
                                           auto* d = dragable.Get();
                                           if (!d) return;
                                           if (!card)
                                               me->ReturnHoldPoint(*d);
                                           else
                                               me->DefendSlotOf(dragable, *card);
                                       });
}

void HandleDrag::DragableOnEnded(Platform::Vector2 pose, Dragable& dragable) {
    // One question at a time: a second drop meanwhile goes home and leaves the question open.
    if (questionPending) {
        ReturnHoldPoint(dragable);
        return;
    }
    if (!distanceField->InRange(pose)) {
        ReturnHoldPoint(dragable);
        return;
    }
    bool defender = meDefender();
    Platform::Debug::Log(std::string("Is me defender ") + (defender ? "True" : "False"));
    auto& card = dragable.ViewCard();
    // A function rather than a value, so that after a dialog the free slot is looked up at the
    // time of the answer, not of the drop.
    auto nextFree = [this] { return fightTableView->GetNextFreeSlotOrNull(); };
    auto translate = [this](ViewCard& c, int slot) { RequestTranslate(c, slot); };
    auto attack = [this](ViewCard& c, int slot) { RequestAttack(c, slot); };
    if (defender) {
        auto cover = throwJudge->CanCoverCards(card);
        bool transfer = throwJudge->CanTranslate(card);
        // The card may be destroyed while a dialog is open, so the callbacks take this weak
        // reference. `cover` is copied into them as it stood at the drop, and DefendSlotOf looks
        // the chosen card up again.
        auto ref = Platform::RefOf(&dragable);
        // Both moves possible: the dialog asks. Without that dialog the cover wins, because the
        // branch for it comes before the one for a transfer; a transfer alone goes straight to the
        // next free slot.
        if (transfer && !cover.empty() && dialogDefendOrTranslate) {
            questionPending = true;
            // `nextFree` and `translate` hold this object: they run only once the answer has found it alive.
            dialogDefendOrTranslate->ShowForResult(
                [self = life.Of(this), ref, cover, nextFree, translate](DialogDefendOrTranslate::DialogChoice choice) {
                    auto* me = self.Get();
                    if (!me) return;
                    // Must come before the switch: the Defend choice may open the cover question,
                    // which raises the flag again, and clearing it afterwards would let a second
                    // drop through.
                    me->questionPending = false;
                    auto* d = ref.Get();
                    if (!d) return;
                    switch (choice) {
                    case DialogDefendOrTranslate::DialogChoice::Translate:
                        me->TryFullFieldTable(d->ViewCard(), nextFree(), translate);
                        break;
                    case DialogDefendOrTranslate::DialogChoice::Defend:
                        // The cover question follows, whatever the number of candidates.
                        me->Defend(ref, cover, true);
                        break;
                    default:
                        me->ReturnHoldPoint(*d);
                        break;
                    }
                });
            return;
        }
        if (!cover.empty()) {
            Defend(ref, cover, false);
            return;
        }
        if (transfer) {
            TryFullFieldTable(card, nextFree(), translate);
            return;
        }
        ReturnHoldPoint(dragable);
        return;
    }
    // On an empty field only the main attacker may open; once a slot is taken, any player who
    // isn't defending may add a card. The judge isn't asked here, so whether the card fits isn't
    // checked before the attack is requested.
    if (meMainAttacker() || !fightTableView->AllSlotsIsFree()) {
        TryFullFieldTable(card, nextFree(), attack);
        return;
    }
    ReturnHoldPoint(dragable);
}

} // namespace Gameplay::TableViewPlayer
