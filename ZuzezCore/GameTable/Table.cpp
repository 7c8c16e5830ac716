/*
 * Runs a whole game: it builds the deck, seats and rules, starts bouts, turns the clients' inputs
 * into moves and publishes the resulting state. An input goes through OnInput to the method for
 * that move, which changes the bout or the seats and returns a snapshot for the subscribers.
 * Changes are made inside a ChangeScope block, and the next snapshot is requested only after that
 * block has closed. StartNextRound must come first, as moves and snapshots throw without a bout.
 * Nested calls take the same lock again, so it has to be recursive.
 */
#include "ZuzezCore/GameTable/Table.h"

#include <algorithm>
#include <variant>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "ZuzezCore/Cards/Deck.h"
#include "ZuzezCore/Config/IPlayersParam.h"
#include "ZuzezCore/Factory/FieldFactory.h"
#include "ZuzezCore/GameTable/Outstacks/OutStack.h"
#include "ZuzezCore/GameTable/Round/Factory/RoundFactory.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"
#include "ZuzezCore/Logging/ConsoleLogger.h"

namespace ZuzezCore::GameTable {

using Data::PlayerIdData;
using Data::Players::PlayerState;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using Input = RoundPlayers::IClient::Input;

std::atomic<int> Table::instanceCount{0};

// Passes a fresh Deck and a null pick, which makes Compose build the FirstAttacker from the judge
// alone.
Table::Table(Data::GameConfig gameConfig, const std::vector<ClientPtr>& players,
             std::shared_ptr<Logging::Logger::ILogger> logger)
    : Table(gameConfig, players, std::move(logger), std::make_shared<Deck>(), nullptr) {}

Table::Table(Data::GameConfig gameConfig, const std::vector<ClientPtr>& clients,
             std::shared_ptr<Logging::Logger::ILogger> logger, std::shared_ptr<IDeck> deck,
             FirstAttackers::FirstAttacker::Pick pick, std::optional<int> id)
    : Table(gameConfig, Compose(gameConfig, clients, std::move(logger), std::move(deck), std::move(pick)), id) {}

Table::Table(Data::GameConfig gameConfig, Parts parts, std::optional<int> id)
    : Table(gameConfig, std::move(parts.deck), std::move(parts.players), std::move(parts.playerWinValid),
            std::move(parts.validNextRound), std::move(parts.roundFactory), std::move(parts.justifiedAddCount), id,
            std::move(parts.logger)) {}

// Builds parts that must share state: the table, the round factory and the next-round rule get the
// same Players object, so a change made by a bout shows in the table's snapshots. The deck comes
// first because its trump is read here, once, for the judge.
Table::Parts Table::Compose(const Data::GameConfig& gameConfig, const std::vector<ClientPtr>& clients,
                            std::shared_ptr<Logging::Logger::ILogger> logger, std::shared_ptr<IDeck> deck,
                            FirstAttackers::FirstAttacker::Pick pick) {
    Parts parts;
    parts.deck = EnsureNotNull(std::move(deck), "deck");
    parts.players = std::make_shared<GamePlayers::Players>(clients, gameConfig.MaxCardsCountPlayerShouldHave);
    parts.playerWinValid = ValidAction::ValidActions::PlayerWin();
    parts.validNextRound = Valid::ValidNextRoundReady::IValidNextRound::Default::Rules(parts.players);
    std::optional<CardJudge> judge;
    Construct<CardJudge>([&] { return CardJudge(parts.deck->CurrentData().Trump); }, judge);
    auto fieldFactory = std::make_shared<const ZuzezCore::Factory::FieldFactory>(*judge);
    FirstAttackers::FirstAttacker firstAttacker =
        pick ? FirstAttackers::FirstAttacker(*judge, std::move(pick)) : FirstAttackers::FirstAttacker(*judge);
    // The table keeps no pointer to the pile; its cards come back through the bout's data, where
    // BuildSnapshot reads them.
    auto outStack = std::make_shared<Outstacks::OutStack>();
    if (!logger) logger = std::make_shared<Logging::Logger::ConsoleLogger>("");
    parts.logger = logger;
    parts.roundFactory = std::make_shared<Round::Factory::RoundFactory>(fieldFactory, parts.deck, parts.players,
                                                                        firstAttacker, outStack, std::move(logger));
    parts.justifiedAddCount =
        std::make_shared<const JustifiedAddCounts::JustifiedAddCount>(gameConfig.MaxCardsCountPlayerShouldHave, 0);
    return parts;
}

Table::Table(Data::GameConfig gameConfig, std::shared_ptr<IDeck> deck, std::shared_ptr<GamePlayers::Players> players,
             std::shared_ptr<const ValidateCanAttack::IValidAction> playerWinValid,
             std::shared_ptr<const Valid::ValidNextRoundReady::IValidNextRound> validNextRound,
             std::shared_ptr<Rounds::Factory::IRoundFactory> roundFactory,
             std::shared_ptr<const JustifiedAddCounts::IJustifiedAddCount> justifiedAddCount, std::optional<int> id,
             std::shared_ptr<Logging::Logger::ILogger> logger)
    : gameConfig(gameConfig), deck(EnsureNotNull(std::move(deck), "deck")),
      players(EnsureNotNull(std::move(players), "players")),
      playerWinValid(EnsureNotNull(std::move(playerWinValid), "playerWinValid")),
      validNextRound(EnsureNotNull(std::move(validNextRound), "validNextRound")),
      roundFactory(EnsureNotNull(std::move(roundFactory), "roundFactory")),
      justifiedAddCount(EnsureNotNull(std::move(justifiedAddCount), "justifiedAddCount")),
      logger(logger ? std::move(logger) : std::make_shared<Logging::Logger::ConsoleLogger>("")) {
    // Called for its checks alone, the returned list being dropped. The parameter has been moved
    // from, hence this->players. An exception here uses up no number of the counter below.
    Config::ValidNotSamePlayers(
        std::make_shared<Config::ValidPlayersCount>(std::make_shared<Config::PlayersSource>(this->players->All())))
        .Players();
    // The counter advances even when an id is given: at 3, a table created with id 10 gets 10, and
    // the next one without an id gets 4.
    const int next = instanceCount.fetch_add(1);
    this->id = id.value_or(next);
}

System::Subscription Table::StateUpdated(StateHandler handler) { return stateUpdated.Subscribe(std::move(handler)); }

GameTable::Round::IRound& Table::CurrentRound() const {
    if (!currentRound) throw System::InvalidOperationException("Round is null");
    return *currentRound;
}

Data::GameplayData Table::GameplayData() const { return *Snapshot(); }

// Builds the state on the first request and shares that immutable object with later callers while
// the cache is set. Holders may keep it after the table moves on, since a new state is a new
// object.
std::shared_ptr<const Data::GameplayData> Table::Snapshot() const {
    std::lock_guard guard(locker);
    if (!currentRound) throw System::InvalidOperationException("Game is not started");
    if (!snapshot) snapshot = std::make_shared<const Data::GameplayData>(BuildSnapshot());
    return snapshot;
}

Data::GameplayData Table::BuildSnapshot() const {
    auto deckData = deck->CurrentData();
    auto roundData = currentRound->CurrentData();
    auto playersData = players->CurrentData();
    const bool nextRoundReady = validNextRound->IsValid(::ZuzezCore::Valid::NextRoundInput(playersData, roundData));
    // States InGame, Winner, Winner count as 1 and end the game; two seats in game keep it open.
    const bool isGameEnded = std::count_if(playersData.All.begin(), playersData.All.end(), [](const auto& seat) {
                                 return seat.PlayerState == PlayerState::InGame;
                             }) < 2;
    // Copied out first, because roundData is moved in the argument list below, where the order of
    // evaluation is not fixed.
    auto outStacked = roundData.OutStackCards;
    return Data::GameplayData(id, std::move(deckData), std::move(roundData), std::move(playersData), nextRoundReady,
                              isGameEnded, std::move(outStacked));
}

// The subscribers run with the lock held, so a handler must not wait for another thread that needs
// this table.
Data::GameplayData Table::StartNextRound() {
    std::lock_guard guard(locker);
    {
        const ChangeScope change{*this};
        NextRound();
    }
    auto data = GameplayData();
    Show(data);
    return data;
}

void Table::NextRound() {
    if (currentRound) {
        // Checked before Finish, so a refused change of bout leaves the current one with its cards
        // still on the field.
        const auto result = validNextRound->Valid(
            ::ZuzezCore::Valid::NextRoundInput(players->CurrentData(), currentRound->CurrentData()));
        if (const auto* error = result.AsError()) std::rethrow_exception(error->Exception());
        // The cards a defender takes must be in his hand before the factory fills up what each
        // seat lacks.
        currentRound->Finish();
        currentRound = roundFactory->CreateFromPrevious(*currentRound);
    } else {
        currentRound = roundFactory->Create();
        // Clients are subscribed on the first start only, so later bouts add no second handler.
        // The table must already be owned by a shared_ptr, otherwise shared_from_this throws.
        std::weak_ptr<Table> weak = weak_from_this();
        const auto self = shared_from_this();
        for (const auto& client : players->All()) {
            std::weak_ptr<RoundPlayers::IClient> source = client;
            // A seat's identity is constant for its life: read once, not per move.
            inputSubscriptions.push_back(
                client->InputReceived([weak, source, actor = client->Id()](const Input& input) {
                    auto table = weak.lock();
                    if (table && !source.expired()) table->OnInput(actor, input);
                }));
            client->Bind(self);
        }
    }
}

void Table::Show(const Data::GameplayData& data) {
    if (!stateUpdated.Empty()) stateUpdated.Raise(data);
}

// An exception from a move is logged instead of being passed on to the client, and no state is
// raised. Delivery has its own try block, so a failing subscriber is not reported as a dropped
// move.
void Table::OnInput(const PlayerIdData& actor, const Input& input) {
    std::lock_guard guard(locker);
    std::shared_ptr<const Data::GameplayData> data;
    try {
        if (const auto* attack = input.As<Input::AttemptAttack>())
            data = Attack(AttemptThrowCard(actor, attack->Card));
        else if (const auto* translate = input.As<Input::AttemptTranslate>())
            data = Translate(AttemptThrowCard(actor, translate->Card));
        else if (const auto* defend = input.As<Input::AttemptDefend>())
            data = Defend(AttemptThrowCard(actor, defend->Card), defend->Place);
        else if (input.Is<Input::AttemptPass>())
            data = Pass(actor);
        else if (input.Is<Input::Disconnected>())
            data = Disconnect(actor);
        else
            throw System::InvalidOperationException("Unknown input");
    } catch (...) {
        LogFailure("Move dropped", actor, input, std::current_exception());
        return;
    }
    try {
        Show(*data);
    } catch (...) {
        // The move stands; only this snapshot's delivery failed.
        LogFailure("Subscriber failed", actor, input, std::current_exception());
    }
}

void Table::LogFailure(const char* what, const PlayerIdData& actor, const Input& input,
                       const std::exception_ptr& error) {
    if (!logger->Enabled()) return;
    const Logging::Logger::LogParams params{
        {"actor", actor.ToString()}, {"input", input.ToString()}, {"error", System::ToStringOf(error)}};
    logger->Log(this, what, &params);
}

// Runs after the card has left the hand, so the rule judges the actor's new position. A win is a
// second change and needs its own snapshot, as the first still shows the actor in game.
std::shared_ptr<const Data::GameplayData> Table::AfterCardMove(const AttemptThrowCard& attempt) {
    auto snapshot = Snapshot();
    const Data::Game::Players::View::PlayerViewData view(attempt.Actor, *snapshot);
    const bool won = view.MeViewData.State == PlayerState::InGame && playerWinValid->IsValid(attempt, view);
    if (!won) return snapshot;
    {
        const ChangeScope change{*this};
        players->Win(attempt.Actor);
    }
    return Snapshot();
}

std::shared_ptr<const Data::GameplayData> Table::Attack(const AttemptThrowCard& attempt) {
    std::lock_guard guard(locker);
    {
        const ChangeScope change{*this};
        CurrentRound().Attack(attempt, SnapshotBeforeMove());
    }
    return AfterCardMove(attempt);
}

std::shared_ptr<const Data::GameplayData> Table::Translate(const AttemptThrowCard& attempt) {
    std::lock_guard guard(locker);
    {
        const ChangeScope change{*this};
        CurrentRound().Translate(attempt, SnapshotBeforeMove());
    }
    return AfterCardMove(attempt);
}

std::shared_ptr<const Data::GameplayData> Table::Defend(const AttemptThrowCard& attempt, int place) {
    std::lock_guard guard(locker);
    {
        const ChangeScope change{*this};
        CurrentRound().Defend(attempt, place, SnapshotBeforeMove());
    }
    return AfterCardMove(attempt);
}

// Saves building a state for each move: one blank object serves every table, so a bout that
// started to read it would learn nothing about the game.
const Data::GameplayData& Table::SnapshotBeforeMove() const {
    // The bout ignores the snapshot it is handed; only the started game is required of it.
    static const Data::GameplayData unused;
    if (!currentRound) throw System::InvalidOperationException("Game is not started");
    return unused;
}

std::shared_ptr<const Data::GameplayData> Table::Pass(const PlayerIdData& actor) {
    std::lock_guard guard(locker);
    {
        const ChangeScope change{*this};
        CurrentRound().Pass(actor, SnapshotBeforeMove());
    }
    return Snapshot();
}

// With three seats in game, a leaving supply attacker lets the bout go on, while a leaving main
// attacker or defender calls for the next one at once. With two, the remaining seat wins and no
// new bout is made.
std::shared_ptr<const Data::GameplayData> Table::Disconnect(const PlayerIdData& actor) {
    std::lock_guard guard(locker);
    // Read first so that a game not yet started throws before the seat is touched; the copy is
    // compared with the actor after the change.
    const auto roles = CurrentRound().CurrentData().Players;
    bool over = false;
    {
        const ChangeScope change{*this};
        players->Disconnect(actor);
        players->DrawAllCards(*deck, actor);
        const auto inGame = players->WithStatus(PlayerState::InGame);
        over = inGame.size() < 2;
        if (over && inGame.size() == 1) players->Win(inGame.front()->Id());
    }
    if (!over && (actor.Id == roles.MainAttacker.Id || actor.Id == roles.Defender.Id)) StartNextRound();
    return Snapshot();
}

void Table::Dispose() {
    // Keeps the clients from being disposed in the middle of a move running on another thread.
    std::lock_guard guard(locker);
    players->Dispose();
}

} // namespace ZuzezCore::GameTable
