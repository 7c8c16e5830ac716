#include "ZuzezCore/GameTable/GamePlayers/Client/BotClient.h"

#include <algorithm>
#include <atomic>
#include <mutex>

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

    void Tick() {
        if (auto bound = Table()) {
            auto view = std::make_shared<const View>(playerId, *bound->Snapshot());
            if (view->GameOver || view->MeViewData.State != Data::Players::PlayerState::InGame) ended = true;
            if (!ended) {
                auto self = shared_from_this();
                scheduler->AddJob([self, view] { self->Decide(*view); }, botDelay->WaitThink());
            }
        }
        NextTick();
    }

    void Decide(const View& view) {
        const auto& roles = view.RoundData.Players;
        if (std::find(roles.PassedPlayers.begin(), roles.PassedPlayers.end(), playerId) != roles.PassedPlayers.end())
            return;
        auto cards = view.MeViewData.MyCards;
        const CardJudge& byTrump = judge.ByTrump(view.DeckData.Trump);
        std::stable_sort(cards.begin(), cards.end(),
                         [&](const CardData& a, const CardData& b) { return byTrump.Compare(a, b) < 0; });

        if (roles.Defender != playerId) {
            AnswerAsAttacker(cards, view);
            return;
        }
        const auto& field = view.RoundData.FieldData;
        if (field.IsAllCardsCovered() || field.IsAllFree()) return;
        if (TryTransfer(cards, view)) return;
        const auto& slots = field.SlotDatas;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].AttackerCard && !slots[i].DefenderCard) {
                AnswerAsDefender(cards, static_cast<int>(i), view);
                return;
            }
        }
    }

    void AnswerAsAttacker(const std::vector<CardData>& cards, const View& view) {
        for (const auto& card : cards) {
            if (validActions.Attack()->Valid(AttemptThrowCard(playerId, card), view).IsOk()) {
                inputReceived.Raise(Input::AttemptAttack{card});
                return;
            }
        }
        TryPass(view);
    }

    bool TryTransfer(const std::vector<CardData>& cards, const View& view) {
        for (const auto& card : cards) {
            if (validActions.Translate()->Valid(AttemptThrowCard(playerId, card), view).IsOk()) {
                inputReceived.Raise(Input::AttemptTranslate{card});
                return true;
            }
        }
        return false;
    }

    void AnswerAsDefender(const std::vector<CardData>& cards, int place, const View& view) {
        for (const auto& card : cards) {
            const AttemptThrowCard attempt(playerId, card);
            if (validActions.Defend()->Valid(::ZuzezCore::Valid::DefenseInput(attempt, place, view)).IsOk()) {
                inputReceived.Raise(Input::AttemptDefend{card, place});
                return;
            }
        }
        TryPass(view);
    }

    void TryPass(const View& view) {
        if (validActions.Pass()->Valid(view).IsOk()) inputReceived.Raise(Input::pass);
    }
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
