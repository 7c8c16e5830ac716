#pragma once
#include <cstdint>
#include <string>

#include "ZuzezNet/IntData.h"
#include "ZuzezNet/StringData.h"

namespace ZuzezNet {

// A player's profile. On the wire: name, id, balance, level, wins, games played (balance before level,
// unlike the value constructor's arguments).
class PlayerInfoData final : public AbstractData {
public:
    PlayerInfoData(std::int32_t id, std::string_view name, std::int32_t level, std::int32_t balance,
                   std::int32_t winCount, std::int32_t playedCount);
    PlayerInfoData(ByteSpan data, std::int64_t& offset);

    const StringData& Name() const { return name; }
    const IntData& ID() const { return id; }
    const IntData& Balance() const { return balance; }
    const IntData& Level() const { return level; }
    const IntData& WinCount() const { return winCount; }
    const IntData& PlayedCount() const { return playedCount; }

    Bytes GetBytes() const override { return Encoded(4 + name.String().size() + 5 * IntData::IntOffset); }
    void WriteBytes(Bytes& out) const override;
    std::int64_t GetOffset() const override { return name.GetOffset() + 5 * IntData::IntOffset; }
    bool Equals(const AbstractData& other) const override;
    std::size_t GetHashCode() const override;
    // "Player {Name}, level {Level}, balance {Balance}, id {ID}"
    std::string ToString() const override;
    std::string_view TypeName() const override;

private:
    StringData name;
    IntData id;
    IntData balance;
    IntData level;
    IntData winCount;
    IntData playedCount;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::PlayerInfoData, "ZuzezNet.PlayerInfoData");
