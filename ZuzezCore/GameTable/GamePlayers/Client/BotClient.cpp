#include "ZuzezCore/GameTable/GamePlayers/Client/BotClient.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "ZuzezCore/BlockPool.h"
#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"

namespace ZuzezCore::GameTable::GamePlayers::Client {

using Data::PlayerIdData;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using Input = RoundPlayers::IClient::Input;
using View = Data::Game::Players::View::PlayerViewData;

struct BotClient::State : std::enable_shared_from_this<State> {
    PlayerIdData playerId;
    ValidAction::ValidActions validActions;
    std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay;
    std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler;
    CardJudge::Universal judge;
    Delays delays;
    mutable std::mutex tableLock;
    std::weak_ptr<IReadonlyTable> table;
    bool ended = false;
    std::atomic<bool> cancelled{false};
    System::SyncEvent<void(const Input&)> inputReceived;

    State(PlayerIdData playerId, ValidAction::ValidActions validActions,
          std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay,
          std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler, CardJudge::Universal judge, Delays delays)
        : playerId(std::move(playerId)), validActions(std::move(validActions)),
          botDelay(EnsureNotNull(std::move(botDelay), "botDelay")),
          scheduler(EnsureNotNull(std::move(scheduler), "scheduler")), judge(std::move(judge)),
          delays(std::move(delays)) {}

    std::shared_ptr<IReadonlyTable> Table() const {
        std::lock_guard guard(tableLock);
        return table.lock();
    }

    void NextTick() {
        if (cancelled) return;
        scheduler->AddJob(TickJob(shared_from_this()), delays.second());
    }

    // The snapshots the bot polled, numbered in the order it saw them; a table keeps its snapshot until the
    // next change, so one number stands for one state of the game. The bot's view of one is made only when a
    // decision over it runs.
    struct Seen {
        std::shared_ptr<const Data::GameplayData> snapshot;
        std::uint64_t number = 0;
    };
    // The two jobs of every poll, each keeping the state alive. Their closures take pooled blocks: std::function
    // keeps closures of this size on the heap, made by their class's own allocation.
    struct TickJob : PooledAllocation<64> {
        explicit TickJob(std::shared_ptr<State> self) : self(std::move(self)) {}
        void operator()() const { self->Tick(); }
        std::shared_ptr<State> self;
    };
    struct DecideJob : PooledAllocation<64> {
        DecideJob(std::shared_ptr<State> self, Seen over) : self(std::move(self)), over(std::move(over)) {}
        void operator()() const { self->Decide(over); }
        std::shared_ptr<State> self;
        Seen over;
    };

    const Seen& Poll(const IReadonlyTable& bound) {
        auto snapshot = bound.Snapshot();
        if (snapshot != seen.snapshot) seen = Seen{std::move(snapshot), seen.number + 1};
        return seen;
    }

    void Tick() {
        if (auto bound = Table()) {
            const Seen& current = Poll(*bound);
            const auto& me = current.snapshot->Players.WithId(playerId.Id);
            if (current.snapshot->IsGameEnded || me.PlayerState != Data::Players::PlayerState::InGame) ended = true;
            if (!ended) scheduler->AddJob(DecideJob(shared_from_this(), current), botDelay->WaitThink());
        }
        NextTick();
    }

    // Decisions overlap when thinking outlasts the poll, each over the snapshot of its own tick. A snapshot seen
    // before the bot's last accepted move still shows that move undone (a card already played in the hand): a
    // decision over it is dropped, and the next poll brings the state after the move.
    void Decide(const Seen& over) {
        if (over.number <= seenBeforeMove) return;
        if (over.snapshot != decidedSnapshot) {
            decision = Choose(*over.snapshot);
            decidedSnapshot = over.snapshot;
        }
        if (!decision) return;
        inputReceived.Raise(*decision);
        // Only a table that moved on brings a newer state at the next poll; a refused move leaves the bot free
        // to decide again over the state it has.
        auto bound = Table();
        if (bound && bound->Snapshot() != seen.snapshot) seenBeforeMove = seen.number;
    }

    // One pass of the rules over the hand answers the decision; the weakest card the rules accept is played.
    // The bot's view is made only when the roles and the field leave it something to do.
    std::optional<Input> Choose(const Data::GameplayData& snapshot) const {
        using ValidAction::PlayableQuestions;
        const auto& roles = snapshot.RoundData.Players;
        if (std::find(roles.PassedPlayers.begin(), roles.PassedPlayers.end(), playerId) != roles.PassedPlayers.end())
            return std::nullopt;
        const auto& field = snapshot.RoundData.FieldData;
        const bool defending = roles.Defender == playerId;
        if (defending && (field.IsAllCardsCovered() || field.IsAllFree())) return std::nullopt;
        const View view(playerId, snapshot);
        auto cards = view.MeViewData.MyCards;
        const CardJudge& byTrump = judge.ByTrump(view.DeckData.Trump);
        // Cards of equal rating may come in any order.
        std::sort(cards.begin(), cards.end(),
                  [&](const CardData& a, const CardData& b) { return byTrump.Compare(a, b) < 0; });
        auto weakest = [&](const ValidAction::PlayableCards& playable, auto&& accepted) -> std::optional<CardData> {
            for (const auto& card : cards)
                if (const auto* entry = playable.Find(card); entry && accepted(*entry)) return card;
            return std::nullopt;
        };

        // The pass is asked only when no card is played.
        auto pass = [&]() -> std::optional<Input> {
            if (validActions.Pass()->IsValid(view)) return Input::pass;
            return std::nullopt;
        };
        if (!defending) {
            const auto playable = PlayableCardsOf(validActions, view, PlayableQuestions::Attack);
            if (auto card = weakest(playable, [](const ValidAction::PlayableCard& c) { return c.Attack; }))
                return std::make_optional<Input>(Input::AttemptAttack{*card});
            return pass();
        }
        const auto playable =
            PlayableCardsOf(validActions, view, PlayableQuestions::Translate | PlayableQuestions::Cover);
        if (auto card = weakest(playable, [](const ValidAction::PlayableCard& c) { return c.Translate; }))
            return std::make_optional<Input>(Input::AttemptTranslate{*card});
        const auto& slots = field.SlotDatas;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].AttackerCard || slots[i].DefenderCard) continue;
            const int place = static_cast<int>(i);
            if (auto card =
                    weakest(playable, [place](const ValidAction::PlayableCard& c) { return c.CanCover(place); }))
                return std::make_optional<Input>(Input::AttemptDefend{*card, place});
            return pass();
        }
        return std::nullopt;
    }

    Seen seen;
    // The number of the newest view when a move of the bot last changed the table; 0 before that.
    std::uint64_t seenBeforeMove = 0;
    std::shared_ptr<const Data::GameplayData> decidedSnapshot;
    std::optional<Input> decision;
};

BotClient::BotClient(std::string name, int id, std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay,
                     std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler, float pollDelay,
                     const Data::GameConfig& gameConfig)
    : BotClient(std::move(name), id, std::move(botDelay), std::move(scheduler),
                ValidAction::ValidActions::Default(gameConfig), CardJudge::Universal(), pollDelay) {}

BotClient::BotClient(std::string name, int id, std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay,
                     std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler, ValidAction::ValidActions validActions,
                     CardJudge::Universal judge, float pollDelay)
    : BotClient(std::move(name), id, std::move(botDelay), std::move(scheduler), std::move(validActions),
                std::move(judge), Delays(0.0f, [pollDelay] { return pollDelay; })) {}

BotClient::BotClient(std::string name, int id, std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay,
                     std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler, ValidAction::ValidActions validActions,
                     CardJudge::Universal judge, Delays delays)
    : state(std::make_shared<State>(PlayerIdData(id, std::move(name)), std::move(validActions), std::move(botDelay),
                                    std::move(scheduler), std::move(judge), std::move(delays))) {
    if (!state->delays.second) throw System::ArgumentNullException("Value cannot be null. (Parameter 'delays')");
    auto polling = state;
    state->scheduler->AddJob([polling] { polling->NextTick(); }, state->delays.first);
}

System::Subscription BotClient::InputReceived(InputHandler handler) {
    return state->inputReceived.Subscribe(std::move(handler));
}

PlayerIdData BotClient::Id() const { return state->playerId; }

void BotClient::Bind(const std::shared_ptr<IReadonlyTable>& readonlyTable) {
    std::lock_guard guard(state->tableLock);
    state->table = readonlyTable;
}

void BotClient::Dispose() { state->cancelled = true; }

} // namespace ZuzezCore::GameTable::GamePlayers::Client
