#pragma once
// A local player of the older, event-driven player model: the engine calls its hooks and it raises one view
// event per hook; the seat view's moves go to the engine's move functions. Nothing in the running game
// builds it: the snapshot-driven participants replaced it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IPlayerRepresenter.h"
#include "ZuzezCore/Player/AbstractPlayer.h"

class LegacyViewPlayer final : public ZuzezCore::Player::AbstractPlayer,
                               public Gameplay::TableViewPlayer::IPlayerRepresenter {
public:
    using AbstractPlayer = ZuzezCore::Player::AbstractPlayer;
    using Players = std::vector<std::shared_ptr<AbstractPlayer>>;

    LegacyViewPlayer(std::string name, int level) : AbstractPlayer(std::move(name), level) {}

    // Each hook raises its event; a hook with no subscriber is a NullReferenceException.
    System::Event<void(const Players&, const ZuzezCore::OldInterface::WrapTable&, std::optional<ZuzezCore::CardData>)>
        GameStarted;
    System::Event<void(AbstractPlayer&, AbstractPlayer&)> NextRound;
    System::Event<void(AbstractPlayer&, AbstractPlayer&)> PlayerTransfer;
    System::Event<void(AbstractPlayer&, bool)> RoundFinished;
    System::Event<void(AbstractPlayer&, ZuzezCore::CardData, int, ZuzezCore::ThrowType)> PlayerThrowCard;

    void OnGameStarted(const Players& players, const ZuzezCore::OldInterface::WrapTable& gameTable,
                       std::optional<ZuzezCore::CardData> attackingWeakestTrump) override;
    void OnNextRound(AbstractPlayer& attacker, AbstractPlayer& defender) override;
    void OnTransferTo(AbstractPlayer& nowAttacker, AbstractPlayer& nowDefender) override;
    void OnRoundFinished(AbstractPlayer& defender, bool defended) override;
    void OnPlayerThrownCard(AbstractPlayer& player, ZuzezCore::CardData card, int placeId,
                            ZuzezCore::ThrowType throwType) override;

    // The seat view's moves: the pass and admit-defeat actions when set, the move functions (which must be
    // set) with their results dropped.
    void TryPassTurn() override { TryPassMyTurn(); }
    void TryAdmitDefeatOnRound() { TryAdmitDefeatInCurrentRound(); }
    void DefendByCard(const ZuzezCore::CardData& card, int place) override {
        AbstractPlayer::DefendByCard(card, place);
    }
    void TranslateByCard(const ZuzezCore::CardData& card) override { AbstractPlayer::TranslateByCard(card); }
    void AttackByCard(const ZuzezCore::CardData& card) override { AbstractPlayer::AttackByCard(card); }
};

ZUZEZ_TYPE_NAME(LegacyViewPlayer, "LegacyViewPlayer");
