#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezCore/Data/CardThrowResults/CardThrowResult.h"
#include "ZuzezCore/Data/PlayerIdData.h"
#include "ZuzezCore/OldInterface/WrapTable.h"
#include "ZuzezCore/ThrowType.h"

namespace ZuzezCore::Player {

// The older player model: move callbacks set by the owner of a table and hooks for table events. Nothing in
// the engine builds or calls it.
class AbstractPlayer {
public:
    using CardThrowResult = Data::CardThrowResults::CardThrowResult;

    // Takes the next creation id (the first player made this way gets 1).
    AbstractPlayer(std::string name, int level);
    AbstractPlayer(std::string name, int level, int id);
    virtual ~AbstractPlayer() = default;

    static int NextCreationId();

    const std::string& Name() const { return name; }
    int Id() const { return id; }
    int Level = 0;

    std::function<CardThrowResult(CardData, AbstractPlayer&)> CardAttack;
    std::function<CardThrowResult(CardData, AbstractPlayer&, int)> CardDefend;
    std::function<CardThrowResult(CardData, AbstractPlayer&)> CardTranslate;
    std::function<void(AbstractPlayer&)> AdmitDefeatInRound;
    std::function<void(AbstractPlayer&)> PassTurn;

    // The JSON text of IdData().
    virtual std::string ToString() const;
    virtual void TryAdmitDefeatInCurrentRound();
    virtual void TryPassMyTurn();
    virtual void OnGameStarted(const std::vector<std::shared_ptr<AbstractPlayer>>& players,
                               const OldInterface::WrapTable& gameTable,
                               std::optional<CardData> attackingWeakestTrump) = 0;
    virtual void OnNextRound(AbstractPlayer& attacker, AbstractPlayer& defender) = 0;
    virtual void OnTransferTo(AbstractPlayer& nowAttacker, AbstractPlayer& nowDefender) = 0;
    virtual void OnRoundFinished(AbstractPlayer& defender, bool defended) = 0;
    virtual void OnPlayerThrownCard(AbstractPlayer& player, CardData cardData, int placeId, ThrowType throwType) = 0;

    // Each calls its function, which must have been set.
    CardThrowResult AttackByCard(CardData cardData);
    CardThrowResult DefendByCard(CardData cardData, int placeId);
    CardThrowResult TranslateByCard(CardData cardData);

    Data::PlayerIdData IdData() const { return Data::PlayerIdData(id, name); }

private:
    std::string name;
    int id;
};

} // namespace ZuzezCore::Player
