#pragma once
#include <memory>

#include "ZuzezCore/GameTable/Tables/IDelay.h"
#include "ZuzezCore/ITable.h"
#include "ZuzezCore/PlayerInput/Bot/IScheduler.h"

namespace ZuzezCore::GameTable::Tables {

// Starts the next bout by itself: every relayed snapshot with NextRoundReady schedules one job that starts
// the next bout if the table is still ready when it runs. Always owned by a shared_ptr: jobs keep it alive.
class AutoRoundSwitchTable final : public ITable, public std::enable_shared_from_this<AutoRoundSwitchTable> {
public:
    static std::shared_ptr<AutoRoundSwitchTable> Create(std::shared_ptr<ITable> origin,
                                                        std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler,
                                                        std::shared_ptr<const IDelay> delay);

    System::Subscription StateUpdated(StateHandler handler) override {
        return stateUpdated.Subscribe(std::move(handler));
    }
    Data::GameplayData StartNextRound() override { return origin->StartNextRound(); }
    Data::GameConfig GameConfig() const override { return origin->GameConfig(); }
    Data::GameplayData GameplayData() const override { return origin->GameplayData(); }
    std::shared_ptr<const Data::GameplayData> Snapshot() const override { return origin->Snapshot(); }
    // Disposes the table; the relay stays subscribed.
    void Dispose() override { origin->Dispose(); }

    struct Token {};
    AutoRoundSwitchTable(Token, std::shared_ptr<ITable> origin, std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler,
                         std::shared_ptr<const IDelay> delay);

private:
    void OnStateUpdated(const Data::GameplayData& data);

    std::shared_ptr<ITable> origin;
    std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler;
    std::shared_ptr<const IDelay> delay;
    System::Event<void(const Data::GameplayData&)> stateUpdated;
    System::Subscription relay;
};

} // namespace ZuzezCore::GameTable::Tables
