/*
 * Declares the checks that let a bout close, each taking the pair of all players and the current
 * bout and answering with a ValidResult, so that a refusal carries its reason. The rules are
 * stateless except two, which are built with a shared pointer to the seats and keep it for their
 * whole life. None of them overrides Verdict here; what they add to the interface is a name and a
 * Valid. The last rule sits in a namespace of its own, outside GameTable.
 */
#pragma once
// The end-of-bout rules, on (all players, the current bout): may the bout end so that the next one starts.
#include <memory>

#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/Valid/IValid.h"

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

class ValidNextRoundAnyCardOnField final : public IValidNextRound {
public:
    // The text spells out the namespace and the class by hand, so renaming or moving the class
    // means changing it here too.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundAnyCardOnField")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

class ValidNextRoundMainAttackerIsWinner final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundMainAttackerIsWinner")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

// Read from the live seats, not from the bout input.
class ValidNextRoundPassByAttackersOutOfCards final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundPassByAttackersOutOfCards")
    explicit ValidNextRoundPassByAttackersOutOfCards(std::shared_ptr<const GamePlayers::Players> players);
    // The answer depends on the seats at the moment of the call, so the same input can get another
    // answer later.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;

private:
    // Shared ownership keeps the seats alive as long as this rule exists; the const pointee stops
    // the rule from changing them, but not their other holders.
    std::shared_ptr<const GamePlayers::Players> players;
};

// Read from the live seats, not from the bout input.
class ValidNextRoundPassByDefendersOutOfCards final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundPassByDefendersOutOfCards")
    explicit ValidNextRoundPassByDefendersOutOfCards(std::shared_ptr<const GamePlayers::Players> players);
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;

private:
    // Fixed at construction: the rule follows changes inside this object, but not a replacement of
    // it by another one.
    std::shared_ptr<const GamePlayers::Players> players;
};

class ValidNextRoundPassByAllAttackerPassedInGame final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundPassByAllAttackerPassedInGame")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

class ValidNextRoundMainAttackerDisconnected final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundMainAttackerDisconnected")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

class ValidNextRoundDefenderDisconnected final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundDefenderDisconnected")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

namespace ZuzezCore::ValidNextRoundReady {

// Six covered pairs: the attack cannot go on.
class ValidNextRoundPassByFullCoveredField final : public GameTable::Valid::ValidNextRoundReady::IValidNextRound {
public:
    // This name has no GameTable part, in step with the enclosing namespace, unlike the names
    // above.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidNextRoundReady.ValidNextRoundPassByFullCoveredField")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

} // namespace ZuzezCore::ValidNextRoundReady
