#pragma once
#include <memory>

#include "ZuzezCore/Cards/IDeck.h"
#include "ZuzezCore/Factory/IFieldFactory.h"
#include "ZuzezCore/FirstAttackers/FirstAttacker.h"
#include "ZuzezCore/GameTable/Outstacks/IOutStack.h"
#include "ZuzezCore/GameTable/Round/Factory/Choices/IChoice.h"
#include "ZuzezCore/Rounds/Factory/IRoundFactory.h"

namespace ZuzezCore::GameTable::Round::Factory {

// Deals the first bout and refills for every later one, then chooses who attacks whom.
class RoundFactory final : public Rounds::Factory::IRoundFactory {
public:
    RoundFactory(std::shared_ptr<const ZuzezCore::Factory::IFieldFactory> fieldFactory, std::shared_ptr<IDeck> deck,
                 std::shared_ptr<GamePlayers::Players> players, FirstAttackers::FirstAttacker firstAttackerChoose,
                 std::shared_ptr<Outstacks::IOutStack> outStack, std::shared_ptr<Logging::Logger::ILogger> logger);

    std::shared_ptr<IRound> Create() override;
    // After refilling, every in-game seat left with no card while the deck is empty has won, in seat order:
    // it could neither play nor pass. With fewer than two seats left the bout keeps the old roles and the
    // game is over.
    std::shared_ptr<IRound> CreateFromPrevious(const IRound& previous) override;

private:
    std::vector<Data::PlayerIdData> InGameWithout(const Data::PlayerIdData& attacker,
                                                  const Data::PlayerIdData& defender) const;

    std::shared_ptr<const ZuzezCore::Factory::IFieldFactory> fieldFactory;
    std::shared_ptr<IDeck> deck;
    std::shared_ptr<GamePlayers::Players> players;
    FirstAttackers::FirstAttacker firstAttackerChoose;
    std::shared_ptr<Outstacks::IOutStack> outStack;
    std::shared_ptr<const Choices::IChoice> choice;
};

} // namespace ZuzezCore::GameTable::Round::Factory
