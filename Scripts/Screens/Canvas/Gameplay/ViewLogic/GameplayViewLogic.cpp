/*
 * Plays game events onto the table view: handlers move cards, set bubbles, the crown and the pass
 * button, and restart or stop the turn reminder. The adapter and the reminder are held weakly and
 * looked up on use. A missing adapter throws, while a missing or disposed reminder is skipped.
 * RoundFinishedRoutine and GameFinished suspend, so they keep only a weak handle to the logic
 * across a wait and end quietly if it is gone afterwards.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViewLogic.h"

#include "Common/System/Exception.h"
#include "Framework/Utils/CancellationUtils.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Cancellation.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/NotifyYourTurnAndDisturber.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"

namespace Gameplay::ViewLogic {

namespace {
// The two highest byte values, handed to Say: Take by PlayerAdmitDefeat, Pass by PlayerPassTurn.
constexpr std::uint8_t Take = 254;
constexpr std::uint8_t Pass = 255;
} // namespace

// Locks the weak handle anew on each call, so a handler that runs after the adapter has gone gets
// ObjectDisposedException instead of a null pointer. Keep the returned pointer in a local when
// several calls must see the same live adapter.
std::shared_ptr<GameplayAdapter::AbstractGameplayStateAdapter> GameplayViewLogic::Adapter() const {
    auto adapter = Ctx().GameplayStateAdapter.Lock();
    if (!adapter) throw System::ObjectDisposedException("AbstractGameplayStateAdapter");
    return adapter;
}

Gameplay::GameTableContent& GameplayViewLogic::Content() const { return *Ctx().GameTableContent; }

void GameplayViewLogic::RestartReminder() const {
    // A successful lock is not enough: PlayerExit disposes the reminder while other owners may
    // still hold it, so the disposed state is tested too.
    if (auto reminder = Ctx().NotifyYourTurnAndDisturber.Lock(); reminder && !reminder->IsDisposed())
        reminder->RestartCycle();
}

void GameplayViewLogic::StopReminder() const {
    if (auto reminder = Ctx().NotifyYourTurnAndDisturber.Lock(); reminder && !reminder->IsDisposed()) reminder->Stop();
}

void GameplayViewLogic::Log(const std::string& message, ZuzezCore::Logging::Logger::LogParams params) const {
    // The logger is optional, and without one the message is dropped. The parameters go by address
    // and live only until this call returns.
    if (Ctx().Logger) Ctx().Logger->Log(this, message, &params);
}

TableViewPlayer::MeTablePlayerView& GameplayViewLogic::MeTablePlayer() const { return Adapter()->MeTablePlayer(); }

bool GameplayViewLogic::IsDefender(const View* playerView) const { return Adapter()->IsDefender(playerView); }

void GameplayViewLogic::ThrowIfNull(const View* view) { View::ThrowIfNull(view); }

void GameplayViewLogic::PlayerWin(View* winner) {
    if (!Adapter()->IsMe(winner)) return;
    Content().PassButton().Disable();
    Content().OnWinPopupsGroup()->TryShowCongratulationPopup();
}

// Another player's throw is acted out here: a card from that hand gets the thrown face and goes to
// the field. My own throw skips that block and only updates the button, the reminder and my
// bubble.
void GameplayViewLogic::PlayerThrowCard(View* thrower, const ZuzezCore::CardData& card, bool asDefense,
                                        std::int32_t place) {
    auto adapter = Adapter();
    auto& field = Content().FightTableView();
    if (thrower != &adapter->MeTablePlayer()) {
        const bool isDefender = IsDefender(thrower);
        thrower->ResetCountDown();
        // Any card of the hand will do, because the next step gives it the face of the card
        // actually thrown.
        auto& view = thrower->GetRandomCard();
        view.SetCurrentState(Cards::ViewCard::State::Shown::From(card));
        // An attacker's new card takes down every seat's bubble, earlier passes included; a
        // defender's card leaves them up.
        if (!isDefender)
            for (const auto& seat : Content().TablePlayers())
                if (seat) seat->HideBubble();
        try {
            // A defence covers the card already in the slot at place, an attack puts a new one
            // there.
            if (asDefense)
                field.CoverAt(view, place);
            else
                field.SetAt(view, place);
        } catch (const FightTableView::SlotException& e) {
            Platform::Debug::LogError(std::string(e.what()) + " for " + thrower->GameObject().Name() + " is defender " +
                                      System::ToString(isDefender) + " throws card " + card.ToString() + " on place " +
                                      std::to_string(place));
            // Rethrown after logging, so the reminder and the pass button below are not updated
            // for a throw that found no slot.
            throw;
        }
    }
    RestartReminder();
    if (adapter->IsMeDefender())
        Content().PassButton().Show(!field.IsAllCovered());
    else if (field.IsAllCovered())
        Content().PassButton().Show(true);
    // Must follow RestartReminder above, so that my own throw ends with the reminder stopped.
    if (thrower == &adapter->MeTablePlayer()) StopReminder();
    // Needed for my own attack, which skipped the bubble sweep above: throwing again withdraws my
    // pass.
    if (!IsDefender(thrower) && thrower->IsSayingIPass()) thrower->HideBubble();
}

void GameplayViewLogic::PlayerPassTurn(View* tablePlayerView) {
    Content().PassButton().Show(true);
    tablePlayerView->Say(Pass);
    // Somebody else's pass leaves the reminder's cycle alone, whereas PlayerAdmitDefeat restarts
    // it whoever gives up.
    if (tablePlayerView == &MeTablePlayer()) RestartReminder();
}

void GameplayViewLogic::PlayerAdmitDefeat(View* tablePlayerView) {
    Content().PassButton().Show(true);
    tablePlayerView->Say(Take);
    RestartReminder();
    tablePlayerView->ResetCountDown();
}

void GameplayViewLogic::UpdateAttackerAndDefender(View* attacker, View* defender) {
    // Both seats are checked before anything is touched, so a bad one leaves the crown and the
    // highlight where they were.
    ThrowIfNull(attacker);
    ThrowIfNull(defender);
    Platform::Debug::Log("Transfer! attacker " + std::string(attacker->PlayerData().Name()) + ", defender " +
                         std::string(defender->PlayerData().Name()));
    Content().Crowner().SetCrownTo(*attacker);
    Content().HighlightDefendingPlayerAvatar().SetNewDefender(*defender);
    auto adapter = Adapter();
    const bool meDefends = adapter->IsMe(defender);
    Content().PassButton().SetCurrentMode(meDefends ? Screens::Canvas::Gameplay::UI::PassButtonView::Mode::Defender
                                                    : Screens::Canvas::Gameplay::UI::PassButtonView::Mode::Attacker);
    if (defender == &adapter->MeTablePlayer()) Content().PassButton().Show(true);
}

void GameplayViewLogic::RoundFinished(View* tableDefender, bool defended) {
    // The routine gets weak handles to both the logic and the seat, so being detached does not
    // keep either alive. An object not owned by a shared_ptr gives an empty handle, and the
    // routine then returns at once.
    RoundFinishedRoutine(weak_from_this(), Platform::RefOf(tableDefender), defended).Detach();
}

Platform::Tasks::Task<void> GameplayViewLogic::RoundFinishedRoutine(std::weak_ptr<GameplayViewLogic> self,
                                                                    Platform::Ref<View> defenderRef, bool defended) {
    auto logic = self.lock();
    if (!logic) co_return;
    ThrowIfNull(defenderRef.Get());
    logic->StopReminder();
    // The source lives in the coroutine's frame, so its token stays valid for the whole wait. It
    // is cancelled after _cancellationAwaitSeconds to bound the wait for moving cards.
    Platform::Tasks::CancellationTokenSource timeout;
    timeout.CancelAfter(logic->Ctx().Params._cancellationAwaitSeconds);
    auto wait = logic->MeTablePlayer().WaitWhenAllSuspendedMovementEnds(timeout.Token());
    // The strong pointer is dropped before suspending; kept, it would hold a left game's logic
    // alive until the wait ended.
    logic.reset();
    co_await wait;
    logic = self.lock();
    // The seat can vanish during the wait as well, so it is read again from its handle and tested
    // together with the logic.
    auto* defender = defenderRef.Get();
    if (!logic || !defender) co_return;
    auto& content = logic->Content();
    // The field is emptied only after the wait, so cards still moving are not pulled away early.
    auto cards = content.FightTableView().Free();
    for (const auto& seat : content.TablePlayers())
        if (seat) seat->HideBubble();
    if (defended) {
        auto accepted = content.OutStack().Accept(std::move(cards));
        // Accept has already been started and owns the cards, so the logic can be let go while
        // they travel.
        logic.reset();
        co_await accepted;
        logic = self.lock();
        if (!logic) co_return;
    } else {
        const std::string name = defender->PlayerData().Name();
        const bool isMe = logic->Adapter()->IsMe(defender);
        Platform::Debug::Log("Defender is " + name);
        logic->Log("Round finished, defender is " + name + ", is me " + System::ToString(isMe),
                   {{"Defender", name}, {"Defended", "False"}, {"Is me defended", System::ToString(isMe)}});
        // Cards taken by another player turn face down before they join that hand; mine stay as
        // they are.
        if (!isMe)
            for (auto* card : cards)
                card->SetCurrentState(Cards::ViewCard::State::hidden());
        defender->AddCards(0.3f, cards);
    }
    // The table may have gone during the discard pile's flight.
    logic->Content().PassButton().Show(false);
    logic->RestartReminder();
}

void GameplayViewLogic::PlayerExit(View* tablePlayerView) {
    ThrowIfNull(tablePlayerView);
    const std::string name = tablePlayerView->PlayerData().Name();
    Platform::Debug::Log("Player exited " +
                         std::to_string(static_cast<std::int32_t>(tablePlayerView->PlayerData().ID())) + " " + name);
    Log("Player exited", {{"Player", name}});
    // Decided once, because it is needed again at the end, after the cards have been moved.
    const bool mine = tablePlayerView == &MeTablePlayer();
    if (mine) {
        if (Ctx().NotifyPopup) Ctx().NotifyPopup->Notify(Ctx().Params._textOnTimeKick);
        MeTablePlayer().DisableCardHint();
    }
    auto cards = tablePlayerView->GetAllCards();
    // Dragging is switched off before the cards go to the deck, so none can still be pulled from
    // there.
    for (auto* card : cards)
        card->Dragable().SetActive(false);
    // The whole field goes back to the deck with the leaver's hand, whoever threw those cards.
    auto fieldCards = Content().FightTableView().Free();
    cards.insert(cards.end(), fieldCards.begin(), fieldCards.end());
    Content().Deck().InsertCards(std::move(cards));
    if (mine)
        if (auto reminder = Ctx().NotifyYourTurnAndDisturber.Lock(); reminder && !reminder->IsDisposed())
            reminder->Dispose();
}

// Winner and loser are taken by value, so they live in the coroutine's frame and survive the
// pause.
Platform::Tasks::Task<void> GameplayViewLogic::GameFinished(ZuzezNet::PlayerInfoData winner,
                                                            ZuzezNet::PlayerInfoData loser) {
    // Taken before the pause, since this may be destroyed during it; afterwards members are
    // reached through the locked pointer only.
    auto self = weak_from_this();
    co_await Tolvix::Framework::Utils::CancellationUtils::Await(0.5f);
    auto logic = self.lock();
    if (!logic) co_return;
    for (const auto& seat : logic->Content().TablePlayers())
        if (seat) seat->OnGameFinished();
    logic->Log("game ended");
    // Sent last, so the seats have handled the end of the game before listeners hear of it.
    logic->Ctx().OnGameEnded->Notify(GameplayViews::GameEndResult(std::move(winner), std::move(loser)));
}

} // namespace Gameplay::ViewLogic
