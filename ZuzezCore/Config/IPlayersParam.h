#pragma once
#include <memory>
#include <vector>

#include "ZuzezCore/RoundPlayers/IClient.h"

namespace ZuzezCore::Config {

// The clients of a table, through a chain of checks.
class IPlayersParam {
public:
    using ClientPtr = std::shared_ptr<RoundPlayers::IClient>;
    virtual ~IPlayersParam() = default;
    virtual std::vector<ClientPtr> Players() const = 0;
};

class PlayersSource final : public IPlayersParam {
public:
    explicit PlayersSource(std::vector<ClientPtr> players) : players(std::move(players)) {}
    std::vector<ClientPtr> Players() const override { return players; }

private:
    std::vector<ClientPtr> players;
};

// Two to four clients, else WrongPlayersCountException.
class ValidPlayersCount final : public IPlayersParam {
public:
    explicit ValidPlayersCount(std::shared_ptr<const IPlayersParam> origin);
    std::vector<ClientPtr> Players() const override;

private:
    std::shared_ptr<const IPlayersParam> origin;
};

// No two clients with one id (names are not compared): "Player with same id exits: {0}".
class ValidNotSamePlayers final : public IPlayersParam {
public:
    explicit ValidNotSamePlayers(std::shared_ptr<const IPlayersParam> origin);
    std::vector<ClientPtr> Players() const override;

private:
    std::shared_ptr<const IPlayersParam> origin;
};

} // namespace ZuzezCore::Config
