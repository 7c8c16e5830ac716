/*
 * Picks the attacker and defender of the next bout from the one just ended. SimpleChoice combines
 * that bout's data, which tells who defended and whether everything was covered, with the current
 * states of the seats. LogChoice wraps another choice, returns its answer unchanged and logs the
 * inputs beside it.
 */
#include "ZuzezCore/GameTable/Round/Factory/Choices/IChoice.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace ZuzezCore::GameTable::Round::Factory::Choices {

using Data::Players::PlayerState;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

SimpleChoice::SimpleChoice(std::shared_ptr<const GamePlayers::Players> players)
    : players(EnsureNotNull(std::move(players), "players")) {}

// With seats A, B, C, D all in game and A attacking B: if B covered everything the result is B
// against C, if B took the cards it is C against D.
AttackerAndDefender SimpleChoice::Next(const Data::RoundData& roundData) const {
    const auto seats = players->CurrentData();
    const auto& defender = roundData.Players.Defender;
    const auto& defenderSeat = seats.WithId(defender);
    Data::PlayerIdData attacker;
    if (defenderSeat.PlayerState == PlayerState::Winner) {
        attacker = seats.NextInGame(defender);
    } else {
        attacker = roundData.FieldData.IsAllCardsCovered() ? defender : seats.NextInGame(defender);
        // Applies to a defender who covered everything but has since left: he cannot attack, so
        // the role moves on to the next in-game seat.
        if (seats.WithId(attacker).PlayerState != PlayerState::InGame) attacker = seats.NextInGame(attacker);
    }
    return {attacker, seats.NextInGame(attacker)};
}

LogChoice::LogChoice(std::shared_ptr<const IChoice> origin, std::shared_ptr<const GamePlayers::Players> players,
                     std::shared_ptr<Logging::Logger::ILogger> logger)
    : origin(EnsureNotNull(std::move(origin), "origin")), players(EnsureNotNull(std::move(players), "players")),
      logger(EnsureNotNull(std::move(logger), "logger")) {}

AttackerAndDefender LogChoice::Next(const Data::RoundData& roundData) const {
    auto choice = origin->Next(roundData);
    // The JSON of the bout and the seats only for a logger that keeps it.
    if (!logger->Enabled()) return choice;
    const auto seats = players->CurrentData();
    const Logging::Logger::LogParams parameters{{"Input", roundData.ToJson()},
                                                {"Players", seats.ToJson()},
                                                {"Output Attacker", choice.first.Name},
                                                {"Output Defender", choice.second.Name}};
    logger->Log(this, "Round switch choice", &parameters);
    return choice;
}

} // namespace ZuzezCore::GameTable::Round::Factory::Choices
