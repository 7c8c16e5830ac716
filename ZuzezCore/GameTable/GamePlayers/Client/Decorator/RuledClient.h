#pragma once
#include <memory>
#include <optional>

#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"
#include "ZuzezCore/Logging/ILogger.h"
#include "ZuzezCore/RoundPlayers/IClient.h"

namespace ZuzezCore::GameTable::GamePlayers::Client::Decorator {

// Forwards only the moves that the rule set accepts on the bound table's current snapshot, and logs one line
// per input. Before it is bound every card move is refused with "No look" and every pass is dropped.
class RuledClient final : public RoundPlayers::IClient {
public:
    RuledClient(std::shared_ptr<RoundPlayers::IClient> client, ValidAction::ValidActions validActions,
                std::shared_ptr<Logging::Logger::ILog> log);

    System::Subscription InputReceived(InputHandler handler) override {
        return inputReceived.Subscribe(std::move(handler));
    }
    Data::PlayerIdData Id() const override { return id; }
    void Bind(const std::shared_ptr<IReadonlyTable>& readonlyTable) override;
    // Ends the wrapped seat; the handler stays subscribed.
    void Dispose() override { client->Dispose(); }

private:
    void OnInput(const Input& input);
    // The seat's own view of the bound table's current snapshot; absent before Bind. Made again only when the
    // snapshot is another one.
    std::shared_ptr<const Data::Game::Players::View::PlayerViewData> Look();
    // Passes `accepted` on when the rule accepts the move on the current view. A log that keeps lines
    // (`logged`) gets `format` with the answer and its reason (`explain`); else the verdict alone is asked
    // (`judge`).
    template <class Explain, class Judge>
    void Check(Explain&& explain, Judge&& judge, const Input& accepted, const char* format, bool logged);

    std::shared_ptr<RoundPlayers::IClient> client;
    // The wrapped seat's identity, constant for its life.
    Data::PlayerIdData id;
    ValidAction::ValidActions validActions;
    std::shared_ptr<Logging::Logger::ILog> log;
    std::weak_ptr<IReadonlyTable> table;
    System::SyncEvent<void(const Input&)> inputReceived;
    System::Subscription subscription;
    std::shared_ptr<const Data::GameplayData> lookedAt;
    std::shared_ptr<const Data::Game::Players::View::PlayerViewData> look;
};

} // namespace ZuzezCore::GameTable::GamePlayers::Client::Decorator
