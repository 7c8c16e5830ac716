/*
 * Runs the player's own seat: it wires the hand, its hints, the pass button and the drag handler
 * to one game's participant, and tracks cards flying to the field. Snapshots come in through
 * Render, which pulls over the cards this seat does not own yet and gives them to the hand; cards
 * leave the hand through Pop. A card given to the emulator stays in it until it is popped,
 * cancelled or destroyed, even if its tween has already ended. SetContext must come before Init,
 * because it builds the emulator that Init passes to the drag handler.
 */
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"

#include <fmt/format.h>

#include "Common/System/TextForm.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IMeRoles.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"

namespace Gameplay::TableViewPlayer {

using Cards::ViewCard;

std::string ToString(const CardSuspendMoveEmulator::Params& params) {
    return "Params { _moveDuration = " + System::ToString(params._moveDuration) + " }";
}

// ---- Cards in flight ----

CardSuspendMoveEmulator::CardSuspendMoveEmulator(Params params) : _params(params) {}

bool CardSuspendMoveEmulator::Holds(const ViewCard& view) const {
    for (const auto& [held, tween] : _movementMap)
        if (held.Raw() == &view) return true;
    return false;
}

// Refuses a null view and one already held, so a view has at most one entry here. Dragging is
// switched off so that the card cannot be picked up again in flight.
void CardSuspendMoveEmulator::StartMovement(ViewCard* viewCard, Platform::Vector2 target) {
    ViewCard::ThrowIfNull(viewCard);
    if (Holds(*viewCard)) throw AlreadyMovingException();
    viewCard->Dragable().SetActive(false);
    auto move = Platform::Tweening::Move(viewCard->GameObject(), target, _params._moveDuration);
    _movementMap.emplace_back(Platform::RefOf(viewCard), move);
}

// Passes over destroyed views, but a live face-down card met before the match throws
// InvalidCastException. The view found is returned with its tween killed and its entry gone, and
// with dragging still off.
ViewCard& CardSuspendMoveEmulator::Pop(const ZuzezCore::CardData& card) {
    for (const auto& [held, tween] : _movementMap) {
        auto* view = held.Get();
        if (!view) continue;
        auto face = view->ShownCard();
        if (!face) throw System::InvalidCastException();
        if (*face == card) {
            ViewCard& found = *view;
            // This erases from the vector being looped over and so invalidates `held` and the
            // loop's iterators; the function has to return right after it. `found` refers to the
            // view itself and stays valid.
            CancelMovementForCard(found);
            return found;
        }
    }
    throw System::InvalidOperationException("Sequence contains no matching element");
}

// Does nothing for a view that is not held, so callers need not ask Holds first.
void CardSuspendMoveEmulator::CancelMovementForCard(const ViewCard& viewCard) {
    for (auto it = _movementMap.begin(); it != _movementMap.end(); ++it) {
        if (it->first.Raw() != &viewCard) continue;
        if (it->second) it->second->Kill(false);
        _movementMap.erase(it);
        return;
    }
}

Platform::Tasks::Task<void> CardSuspendMoveEmulator::WaitWhenAllMovementEnds(Platform::Tasks::CancellationToken token) {
    return WaitAll(life.Of(this), std::move(token));
}

// Static and given a weak handle because the coroutine can outlive the emulator: `self` is tested
// after each frame, before the map is read. The token is looked at only while a live card is held,
// so with nothing in flight even a cancelled token lets the wait end normally.
Platform::Tasks::Task<void> CardSuspendMoveEmulator::WaitAll(Platform::Ref<CardSuspendMoveEmulator> self,
                                                             Platform::Tasks::CancellationToken token) {
    auto moving = [&self] {
        for (const auto& [held, tween] : self->_movementMap)
            if (held) return true;
        return false;
    };
    while (self && moving()) {
        if (token.IsCancellationRequested()) throw System::OperationCanceledException();
        co_await Platform::Tasks::NextFrame();
    }
}

// ---- My seat ----

void MeTablePlayerView::Awake() {
    PlayerView::Awake();
    said = ChatSystem::SayButton::Said().SubscribeWithSkipFirst([this](const std::uint8_t& code) { Say(code); });
}

void MeTablePlayerView::SetContext(std::shared_ptr<const Context> context) {
    // Checked before anything is assigned, so a rejected context leaves the previous one and its
    // emulator in place.
    if (!context || !context->FightTableView)
        throw System::ArgumentNullException("Value cannot be null. (Parameter 'FightTableView')");
    _context = std::move(context);
    _suspendMoveEmulator = std::make_unique<CardSuspendMoveEmulator>(_context->CardSuspendMoveEmulatorParams);
}

void MeTablePlayerView::Init(IPlayerRepresenter& player, ViewLogic::GameplayViews::DataBased::IViewCards& viewCards,
                             IMeRoles& gameStateAdapter, ZuzezCore::Suit trump,
                             std::shared_ptr<ThrowJudge> throwJudge) {
    if (!_context) throw System::NullReferenceException("Context is null " + GameObject().Name());
    cardHolder->SetTrump(trump);
    // The hints get their copy of the shared judge here; it is moved into HandleDrag further down,
    // so this use has to stay ahead of that one.
    DataBehaviourFramework::EnsureNotNull(holderHints)->Init(gameStateAdapter, throwJudge);
    auto* representer = &player;
    passClicked = DataBehaviourFramework::EnsureNotNull(_passButton)->Clicked().SubscribeWithSkipFirst([representer] {
        representer->TryPassTurn();
    });
    auto* dragLayer = GameObject().GetScene().FindComponent<Gameplay::CardDragParent>(true);
    auto* holdParent = &DataBehaviourFramework::EnsureNotNull(dragLayer)->GameObject();
    auto& field = *DataBehaviourFramework::EnsureNotNull(_fightTableView);
    auto* roles = &gameStateAdapter;
    // The roles go in as callbacks, not values: each call asks the adapter again, so a role that
    // changes during the bout is seen.
    handleDrag = std::make_unique<HandleDrag>(
        *cardHolder, field, dialogCoverMultiply, dialogDefendOrTranslate, viewCards, player, *_suspendMoveEmulator,
        std::make_unique<UnderMaxDistanceField>(field, minDistanceToFightTable),
        [roles] { return roles->IsMeDefender(); }, [roles] { return roles->IsMeMainAttacker(); }, holdParent,
        _context->NotifyPopup, _context->TextMapper, std::move(throwJudge));
    // The two lambdas keep this raw pointer, so both subscriptions must be renewed whenever
    // handleDrag is. Members are destroyed in reverse order of declaration, which removes the
    // subscriptions before the handler.
    auto* handler = handleDrag.get();
    begun = Gameplay::Dragable::Begun().Subscribe(
        [handler](Platform::Vector2 p, Gameplay::Dragable& d) { handler->DragableOnBegun(p, d); });
    ended = Gameplay::Dragable::Ended().Subscribe(
        [handler](Platform::Vector2 p, Gameplay::Dragable& d) { handler->DragableOnEnded(p, d); });
}

// The transfer duration is not used: the hand flies its cards with its own `duration`.
void MeTablePlayerView::AddCards(float, std::vector<ViewCard*> cards) {
    for (auto* card : cards)
        if (card) card->Dragable().SetActive(true);
    cardHolder->AddCards(std::move(cards));
}

// Only adds cards; one that left my hand is removed when its new holder pops it. The whole
// snapshot is skipped for 0.8 s after a drop, so that one from before the move does not pull the
// card back: after a drop at 10.0 s, a render at 10.5 s does nothing and one at 11.0 s is applied.
void MeTablePlayerView::Render(const ZuzezCore::Data::Player::PlayerGameplayData& playerData,
                               ViewLogic::GameplayViews::DataBased::IViewCards& viewCards) {
    // No debounce before the first drop: a game's first renders always deal my cards.
    if (handleDrag && handleDrag->PreviousDragFinish() &&
        Platform::Engine::Current().Time() - *handleDrag->PreviousDragFinish() <= debounceCardUpdateAfterDrag)
        return;
    for (const auto& card : playerData.Cards) {
        if (viewCards.IsOwner(card, *this)) continue;
        auto& view = viewCards.Pop(card, *this);
        view.Dragable().SetActive(true);
        cardHolder->AddCards({&view});
    }
}

// The hand compares states by address, so this relies on State::Shown::From giving the same object
// for the same card. A card that is not in the hand ends in NullReferenceException. Dragging is
// off from here on, as the card is no longer mine to move.
ViewCard& MeTablePlayerView::Pop(const ZuzezCore::CardData& card) {
    auto& view = cardHolder->GetCard(ViewCard::State::Shown::From(card), false);
    view.Dragable().SetActive(false);
    return view;
}

// `true` makes the hand reveal this very card, which must be in it once the initial delay is over.
Platform::Tasks::Task<void> MeTablePlayerView::ShowStartTrump(ZuzezCore::CardData card) {
    return cardHolder->ShowTrump(card, true);
}

// A direct way into the handler that the Ended subscription also calls; it needs Init to have run.
void MeTablePlayerView::DragableOnEnded(Platform::Vector2 pose, Dragable& dragable) {
    DataBehaviourFramework::EnsureNotNull(handleDrag.get())->DragableOnEnded(pose, dragable);
}

int MeTablePlayerView::PlayerCardsCount() const { return cardHolder->CardsCount(); }

// Throws if a card in the hand is face down, since its value cannot be listed.
std::vector<ZuzezCore::CardData> MeTablePlayerView::CardsRemains() const { return cardHolder->CardRemains(); }

// Unlike Init, this accepts a seat without hints.
void MeTablePlayerView::DisableCardHint() {
    if (holderHints) holderHints->Disable();
}

Platform::Tasks::Task<void>
MeTablePlayerView::WaitWhenAllSuspendedMovementEnds(Platform::Tasks::CancellationToken token) {
    return DataBehaviourFramework::EnsureNotNull(_suspendMoveEmulator.get())->WaitWhenAllMovementEnds(token);
}

} // namespace Gameplay::TableViewPlayer
