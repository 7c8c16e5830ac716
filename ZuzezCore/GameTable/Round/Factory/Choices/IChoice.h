#pragma once
#include <memory>
#include <utility>

#include "ZuzezCore/Data/RoundData.h"
#include "ZuzezCore/GameTable/GamePlayers/Players.h"
#include "ZuzezCore/Logging/ILogger.h"

namespace ZuzezCore::GameTable::Round::Factory::Choices {

// (next main attacker, next defender)
using AttackerAndDefender = std::pair<Data::PlayerIdData, Data::PlayerIdData>;

class IChoice {
public:
    virtual ~IChoice() = default;
    // From the finished bout.
    virtual AttackerAndDefender Next(const Data::RoundData& roundData) const = 0;
};

// The defender who covered everything attacks next; one who took is skipped; a winner's or a leaver's
// successor is found by walking the seats.
class SimpleChoice final : public IChoice {
public:
    explicit SimpleChoice(std::shared_ptr<const GamePlayers::Players> players);
    AttackerAndDefender Next(const Data::RoundData& roundData) const override;

private:
    std::shared_ptr<const GamePlayers::Players> players;
};

// Logs every choice as "Round switch choice".
class LogChoice final : public IChoice, public Logging::Logger::ILogTaggable {
public:
    LogChoice(std::shared_ptr<const IChoice> origin, std::shared_ptr<const GamePlayers::Players> players,
              std::shared_ptr<Logging::Logger::ILogger> logger);
    AttackerAndDefender Next(const Data::RoundData& roundData) const override;
    std::string Tag() const override { return "LogChoice"; }

private:
    std::shared_ptr<const IChoice> origin;
    std::shared_ptr<const GamePlayers::Players> players;
    std::shared_ptr<Logging::Logger::ILogger> logger;
};

} // namespace ZuzezCore::GameTable::Round::Factory::Choices
