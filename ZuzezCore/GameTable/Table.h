#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Common/System/Exception.h"
#include "ZuzezCore/Cards/IDeck.h"
#include "ZuzezCore/FirstAttackers/FirstAttacker.h"
#include "ZuzezCore/GameTable/GamePlayers/Players.h"
#include "ZuzezCore/GameTable/Round/IRound.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/ITable.h"
#include "ZuzezCore/JustifiedAddCounts/JustifiedAddCount.h"
#include "ZuzezCore/Logging/ILogger.h"
#include "ZuzezCore/Rounds/Factory/IRoundFactory.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable {

// The authoritative game of a local table. It does not judge moves (the seats' rule checks do); a move that
// fails inside it is dropped and leaves the game as it was, and a subscriber that fails on a move's snapshot
// does not undo the move: each leaves one entry in the logger. One re-entrant lock guards every operation, and
// StateUpdated is raised while it is held. Always owned by a shared_ptr: seats are bound to it weakly.
class Table final : public ITable, public Logging::Logger::ILogTaggable, public std::enable_shared_from_this<Table> {
public:
    using ClientPtr = std::shared_ptr<RoundPlayers::IClient>;

    // `logger` may be absent: a console logger with an empty prefix stands in.
    Table(Data::GameConfig gameConfig, const std::vector<ClientPtr>& players,
          std::shared_ptr<Logging::Logger::ILogger> logger);
    // The same with the deck and the first-attacker draw given, for seeded games, and the game id the host
    // numbers its games by (else the count of tables built so far).
    Table(Data::GameConfig gameConfig, const std::vector<ClientPtr>& players,
          std::shared_ptr<Logging::Logger::ILogger> logger, std::shared_ptr<IDeck> deck,
          FirstAttackers::FirstAttacker::Pick pick, std::optional<int> id = std::nullopt);
    Table(Data::GameConfig gameConfig, std::shared_ptr<IDeck> deck, std::shared_ptr<GamePlayers::Players> players,
          std::shared_ptr<const ValidateCanAttack::IValidAction> playerWinValid,
          std::shared_ptr<const Valid::ValidNextRoundReady::IValidNextRound> validNextRound,
          std::shared_ptr<Rounds::Factory::IRoundFactory> roundFactory,
          std::shared_ptr<const JustifiedAddCounts::IJustifiedAddCount> justifiedAddCount, std::optional<int> id,
          std::shared_ptr<Logging::Logger::ILogger> logger = nullptr);

    // Runs the function, stores its result in `output` and returns it.
    template <class T>
    static T Construct(const std::function<T()>& constructFunc, std::optional<T>& output) {
        if (!constructFunc) throw System::ArgumentNullException("Value cannot be null. (Parameter 'constructFunc')");
        output = constructFunc();
        return *output;
    }

    System::Subscription StateUpdated(StateHandler handler) override;
    Data::GameplayData StartNextRound() override;
    Data::GameConfig GameConfig() const override { return gameConfig; }
    Data::GameplayData GameplayData() const override;
    std::shared_ptr<const Data::GameplayData> Snapshot() const override;
    void Dispose() override;
    std::string Tag() const override { return "Table"; }

private:
    struct Parts {
        std::shared_ptr<IDeck> deck;
        std::shared_ptr<GamePlayers::Players> players;
        std::shared_ptr<const ValidateCanAttack::IValidAction> playerWinValid;
        std::shared_ptr<const Valid::ValidNextRoundReady::IValidNextRound> validNextRound;
        std::shared_ptr<Rounds::Factory::IRoundFactory> roundFactory;
        std::shared_ptr<const JustifiedAddCounts::IJustifiedAddCount> justifiedAddCount;
        std::shared_ptr<Logging::Logger::ILogger> logger;
    };
    static Parts Compose(const Data::GameConfig& gameConfig, const std::vector<ClientPtr>& players,
                         std::shared_ptr<Logging::Logger::ILogger> logger, std::shared_ptr<IDeck> deck,
                         FirstAttackers::FirstAttacker::Pick pick);
    Table(Data::GameConfig gameConfig, Parts parts, std::optional<int> id);

    void NextRound();
    void OnInput(const Data::PlayerIdData& actor, const RoundPlayers::IClient::Input& input);
    std::shared_ptr<const Data::GameplayData> Attack(const AttemptThrowCard& attempt);
    std::shared_ptr<const Data::GameplayData> Translate(const AttemptThrowCard& attempt);
    std::shared_ptr<const Data::GameplayData> Defend(const AttemptThrowCard& attempt, int place);
    std::shared_ptr<const Data::GameplayData> Pass(const Data::PlayerIdData& actor);
    std::shared_ptr<const Data::GameplayData> Disconnect(const Data::PlayerIdData& actor);
    // The win check after the mover's own attack, transfer or cover.
    std::shared_ptr<const Data::GameplayData> AfterCardMove(const AttemptThrowCard& attempt);
    GameTable::Round::IRound& CurrentRound() const;
    const Data::GameplayData& SnapshotBeforeMove() const;
    void Show(const Data::GameplayData& data);
    // One logger entry for a dropped move or a failed subscriber.
    void LogFailure(const char* what, const Data::PlayerIdData& actor, const RoundPlayers::IClient::Input& input,
                    const std::exception_ptr& error);
    Data::GameplayData BuildSnapshot() const;
    // Every change to the deck, the seats or the bout drops the kept snapshot.
    void Changed() const { snapshot.reset(); }
    struct ChangeScope {
        const Table& table;
        ~ChangeScope() { table.Changed(); }
    };

    static std::atomic<int> instanceCount;

    mutable std::recursive_mutex locker;
    System::Event<void(const Data::GameplayData&)> stateUpdated;
    Data::GameConfig gameConfig;
    int id;
    std::shared_ptr<IDeck> deck;
    std::shared_ptr<GamePlayers::Players> players;
    std::shared_ptr<const ValidateCanAttack::IValidAction> playerWinValid;
    std::shared_ptr<const Valid::ValidNextRoundReady::IValidNextRound> validNextRound;
    std::shared_ptr<Rounds::Factory::IRoundFactory> roundFactory;
    std::shared_ptr<GameTable::Round::IRound> currentRound;
    std::shared_ptr<const JustifiedAddCounts::IJustifiedAddCount> justifiedAddCount;
    std::vector<System::Subscription> inputSubscriptions;
    std::shared_ptr<Logging::Logger::ILogger> logger;
    // The snapshot of the current state, built on the first read after a change.
    mutable std::shared_ptr<const Data::GameplayData> snapshot;
};

} // namespace ZuzezCore::GameTable
