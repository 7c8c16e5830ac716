#include "ZuzezCore/GameTable/GamePlayers/Client/BotClient.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include "Common/DataDrivenDevelopment/DataExtensions.h"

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
        auto self = shared_from_this();
        scheduler->AddJob([self] { self->Tick(); }, delays.second());
    }

    // The view of the current snapshot; a table that keeps its snapshot until the next change gets the same
    // view back, and a decision over a view already decided repeats that answer: the rules are pure.
    std::shared_ptr<const View> ViewOf(const IReadonlyTable& bound) {
        auto snapshot = bound.Snapshot();
        if (snapshot != viewedSnapshot) {
            view = std::make_shared<const View>(playerId, *snapshot);
            viewedSnapshot = std::move(snapshot);
        }
        return view;
    }

    void Tick() {
        if (auto bound = Table()) {
            auto current = ViewOf(*bound);
            if (current->GameOver || current->MeViewData.State != Data::Players::PlayerState::InGame) ended = true;
            if (!ended) {
                auto self = shared_from_this();
                scheduler->AddJob([self, current] { self->Decide(current); }, botDelay->WaitThink());
            }
        }
        NextTick();
    }

    void Decide(const std::shared_ptr<const View>& over) {
        if (over != decidedView) {
            decision = Choose(*over);
            decidedView = over;
        }
        if (decision) inputReceived.Raise(*decision);
    }

    std::optional<Input> Choose(const View& view) const {
        const auto& roles = view.RoundData.Players;
        if (std::find(roles.PassedPlayers.begin(), roles.PassedPlayers.end(), playerId) != roles.PassedPlayers.end())
            return std::nullopt;
        auto cards = view.MeViewData.MyCards;
        const CardJudge& byTrump = judge.ByTrump(view.DeckData.Trump);
        std::stable_sort(cards.begin(), cards.end(),
                         [&](const CardData& a, const CardData& b) { return byTrump.Compare(a, b) < 0; });

        if (roles.Defender != playerId) return AnswerAsAttacker(cards, view);
        const auto& field = view.RoundData.FieldData;
        if (field.IsAllCardsCovered() || field.IsAllFree()) return std::nullopt;
        if (auto transfer = TryTransfer(cards, view)) return transfer;
        const auto& slots = field.SlotDatas;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].AttackerCard && !slots[i].DefenderCard)
                return AnswerAsDefender(cards, static_cast<int>(i), view);
        return std::nullopt;
    }

    std::optional<Input> AnswerAsAttacker(const std::vector<CardData>& cards, const View& view) const {
        for (const auto& card : cards)
            if (validActions.Attack()->Valid(AttemptThrowCard(playerId, card), view).IsOk())
                return Input(Input::AttemptAttack{card});
        return TryPass(view);
    }

    std::optional<Input> TryTransfer(const std::vector<CardData>& cards, const View& view) const {
        for (const auto& card : cards)
            if (validActions.Translate()->Valid(AttemptThrowCard(playerId, card), view).IsOk())
                return Input(Input::AttemptTranslate{card});
        return std::nullopt;
    }

    std::optional<Input> AnswerAsDefender(const std::vector<CardData>& cards, int place, const View& view) const {
        for (const auto& card : cards) {
            const AttemptThrowCard attempt(playerId, card);
            if (validActions.Defend()->Valid(::ZuzezCore::Valid::DefenseInput(attempt, place, view)).IsOk())
                return Input(Input::AttemptDefend{card, place});
        }
        return TryPass(view);
    }

    std::optional<Input> TryPass(const View& view) const {
        if (validActions.Pass()->Valid(view).IsOk()) return Input::pass;
        return std::nullopt;
    }

    std::shared_ptr<const Data::GameplayData> viewedSnapshot;
    std::shared_ptr<const View> view;
    std::shared_ptr<const View> decidedView;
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
