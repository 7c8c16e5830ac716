/*
 * Relays each snapshot of the wrapped table to its own subscribers, then, if that snapshot has
 * NextRoundReady, queues a delayed job that starts the next bout. Create has to build the object
 * before subscribing, because the relay needs a weak pointer to a table already owned by a
 * shared_ptr.
 */
#include "ZuzezCore/GameTable/Tables/AutoRoundSwitchTable.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace ZuzezCore::GameTable::Tables {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

AutoRoundSwitchTable::AutoRoundSwitchTable(Token, std::shared_ptr<ITable> origin,
                                           std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler,
                                           std::shared_ptr<const IDelay> delay)
    : origin(EnsureNotNull(std::move(origin), "origin")), scheduler(EnsureNotNull(std::move(scheduler), "scheduler")),
      delay(EnsureNotNull(std::move(delay), "delay")) {}

std::shared_ptr<AutoRoundSwitchTable>
AutoRoundSwitchTable::Create(std::shared_ptr<ITable> origin, std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler,
                             std::shared_ptr<const IDelay> delay) {
    auto table =
        std::make_shared<AutoRoundSwitchTable>(Token{}, std::move(origin), std::move(scheduler), std::move(delay));
    // A strong capture would let a handler subscribed on the origin own the very table that owns
    // the origin, so neither could be freed.
    std::weak_ptr<AutoRoundSwitchTable> weak = table;
    table->relay = table->origin->StateUpdated([weak](const Data::GameplayData& data) {
        if (auto self = weak.lock()) self->OnStateUpdated(data);
    });
    return table;
}

void AutoRoundSwitchTable::OnStateUpdated(const Data::GameplayData& data) {
    // A subscriber that throws must not keep the next bout from being scheduled.
    std::exception_ptr failure;
    try {
        stateUpdated.Raise(data);
    } catch (...) { failure = std::current_exception(); }
    if (data.NextRoundReady) {
        std::shared_ptr<AutoRoundSwitchTable> self = shared_from_this();
        scheduler->AddJob(
            [self] {
                // State is read again when the job runs: if two ready snapshots queued two jobs
                // and the first has started a bout, the second does nothing unless that bout is
                // ready too.
                if (self->Snapshot()->NextRoundReady) self->StartNextRound();
            },
            delay->Value());
    }
    // Rethrown only after scheduling, so whoever raised the origin's event still sees the
    // subscriber's failure.
    if (failure) std::rethrow_exception(failure);
}

} // namespace ZuzezCore::GameTable::Tables
