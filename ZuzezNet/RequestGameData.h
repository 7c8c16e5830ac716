/*
 * Carries the options of a game search from the caller to the wire. The values are fixed at
 * construction and have no setters, and the class declares no constructor that decodes bytes.
 */
#pragma once
#include <cstdint>

#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// The options of a game the player searches for.
class RequestGameData final : public AbstractData {
public:
    RequestGameData(std::uint8_t playerCount, bool transferability, bool attackOne, std::int32_t bet)
        : playerCount(playerCount), transferability(transferability), attackOne(attackOne), bet(bet) {}

    std::uint8_t PlayerCount() const { return playerCount; }
    bool Transferability() const { return transferability; }
    bool AttackOne() const { return attackOne; }
    std::int32_t Bet() const { return bet; }

    // Seven is 1 + 1 + 1 + 4, what WriteBytes adds; a new field changes this, GetOffset and
    // WriteBytes together.
    Bytes GetBytes() const override { return Encoded(7); }
    void WriteBytes(Bytes& out) const override;
    // Message::Frame reserves this plus two bytes for the code, 9 in all.
    std::int64_t GetOffset() const override { return 7; }
    // "Player count: {0}; transferability: {1}; attackOne {2}; Bet {3}"
    std::string ToString() const override;
    std::string_view TypeName() const override;

private:
    std::uint8_t playerCount;
    bool transferability;
    bool attackOne;
    std::int32_t bet;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::RequestGameData, "ZuzezNet.RequestGameData");
