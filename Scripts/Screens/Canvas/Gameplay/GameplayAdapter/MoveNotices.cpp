/*
 * Watches a client's input for throws that break a rule, and a table for the end of its game. Both
 * notices take the same path: they pick the card out of the input, build the player's view of the
 * current snapshot, ask the rule, and show their text if it refuses. They keep plain pointers to
 * the popup and the client, so both objects must outlive the notice.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/MoveNotices.h"

#include <algorithm>

#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"

namespace Gameplay::GameplayAdapter {

using ZuzezCore::RoundPlayers::ClientInput;

namespace {
// Whether the snapshot has a seat of that player: for a snapshot without one the rules have no answer.
bool Seated(const ZuzezCore::Data::GameplayData& data, const ZuzezCore::Data::PlayerIdData& id) {
    const auto& all = data.Players.All;
    return std::any_of(all.begin(), all.end(), [&id](const auto& p) { return p.PlayerId.Id == id.Id; });
}

// The card of an attack or a transfer record; none for the others.
const ZuzezCore::CardData* CardOf(const ClientInput& input, bool attacksToo) {
    // A transfer counts for both notices, an attack only with attacksToo. Other input gives null,
    // which ends OnInput without a toast.
    if (auto* t = input.As<ClientInput::AttemptTranslate>()) return &t->Card;
    if (attacksToo)
        if (auto* a = input.As<ClientInput::AttemptAttack>()) return &a->Card;
    return nullptr;
}
} // namespace

NotifyAttackOne::NotifyAttackOne(UI::Popups::INotifyPopup& notifyPopup, SnapshotSource gameplayData,
                                 ZuzezCore::RoundPlayers::IClient& client,
                                 ZuzezCore::GameTable::ValidAction::Actions::ValidActionRuleAttackOne rule)
    : notifyPopup(&notifyPopup), gameplayData(std::move(gameplayData)), client(&client),
      validActionRuleAttackOne(rule) {
    // Subscribing comes last, when the members the handler reads are set. The handler captures
    // this, so the notice must keep its address while subscribed.
    subscription = client.InputReceived([this](const ClientInput& input) { OnInput(input); });
}

void NotifyAttackOne::OnInput(const ClientInput& input) {
    const auto* card = CardOf(input, true);
    if (!card) return;
    ZuzezCore::AttemptThrowCard attempt(client->Id(), *card);
    // The source is asked anew for each input, so the rule sees the snapshot current at that
    // moment, not the one from construction.
    const auto& data = gameplayData();
    // This has to stay ahead of the view, which is built for the actor's seat.
    if (!Seated(data, attempt.Actor)) return;
    ZuzezCore::Data::Game::Players::View::PlayerViewData view(attempt.Actor, data);
    if (!validActionRuleAttackOne.IsValid(attempt, view)) notifyPopup->Notify(Text);
}

NotifyTranslateUnavailable::NotifyTranslateUnavailable(UI::Popups::INotifyPopup& notifyPopup,
                                                       SnapshotSource gameplayData,
                                                       ZuzezCore::RoundPlayers::IClient& client,
                                                       ZuzezCore::GameTable::ValidAction::ValidActions validActions)
    : notifyPopup(&notifyPopup), gameplayData(std::move(gameplayData)), client(&client),
      validActions(std::move(validActions)) {
    subscription = client.InputReceived([this](const ClientInput& input) { OnInput(input); });
}

void NotifyTranslateUnavailable::OnInput(const ClientInput& input) {
    // With false an attack yields null and returns here, so this notice reacts to transfers alone.
    const auto* card = CardOf(input, false);
    if (!card) return;
    ZuzezCore::AttemptThrowCard attempt(client->Id(), *card);
    const auto& data = gameplayData();
    if (!Seated(data, attempt.Actor)) return;
    ZuzezCore::Data::Game::Players::View::PlayerViewData view(attempt.Actor, data);
    if (!validActions.Translate()->IsValid(attempt, view)) notifyPopup->Notify(Text);
}

namespace ViewReacts {

FinishReact::FinishReact(ZuzezCore::ITable& table) {
    subscription = table.StateUpdated([this](const ZuzezCore::Data::GameplayData& data) {
        if (!data.IsGameEnded) return;
        // Unsubscribing comes before raising, so a further state update caused by a Finished
        // handler cannot raise the event again.
        subscription.Dispose();
        Finished.Raise();
    });
}

} // namespace ViewReacts

} // namespace Gameplay::GameplayAdapter
