/*
 * Decodes, encodes, compares and prints a player's profile, a text of variable length followed by
 * five integers. Because the name's length moves everything behind it, decoding reads the name
 * first and derives each integer's position from it. Encoding writes the same sequence, and
 * equality and hash both cover all six fields.
 */
#include "ZuzezNet/PlayerInfoData.h"

#include <fmt/format.h>

#include "ZuzezCore/Data/Hashing.h"

namespace ZuzezNet {

namespace {
// The record that begins `index` integers after the name.
IntData IntAfterName(ByteSpan data, const StringData& name, int index) {
    // Each part decodes from the start of its own span, so the offset it reports back is dropped
    // here.
    std::int64_t offset = 0;
    // A three-byte name takes 4 + 3 = 7 bytes, so with four bytes an integer the level, index 2,
    // begins at 7 + 8 = 15. A declared name length that runs past the data makes From throw.
    return IntData(Wire::From(data, name.GetOffset() + index * IntData::IntOffset), offset);
}
StringData NameAt(ByteSpan data) {
    std::int64_t offset = 0;
    return StringData(data, offset);
}
} // namespace

PlayerInfoData::PlayerInfoData(std::int32_t id, std::string_view name, std::int32_t level, std::int32_t balance,
                               std::int32_t winCount, std::int32_t playedCount)
    : name(name), id(id), balance(balance), level(level), winCount(winCount), playedCount(playedCount) {}

// The integers' initializers read the member `name`, so it must stay declared before them in the
// class. The incoming `offset` is not read, and it is set only once all six parts have decoded.
PlayerInfoData::PlayerInfoData(ByteSpan data, std::int64_t& offset)
    : name(NameAt(data)), id(IntAfterName(data, name, 0)), balance(IntAfterName(data, name, 1)),
      level(IntAfterName(data, name, 2)), winCount(IntAfterName(data, name, 3)),
      playedCount(IntAfterName(data, name, 4)) {
    offset = GetOffset();
}

void PlayerInfoData::WriteBytes(Bytes& out) const {
    // The parts' encodings in wire order.
    name.WriteBytes(out);
    // This order must match the indexes 0 to 4 that the decoding constructor passes to
    // IntAfterName.
    Wire::AppendInt32(out, id.Int(), balance.Int(), level.Int(), winCount.Int(), playedCount.Int());
}

bool PlayerInfoData::Equals(const AbstractData& other) const {
    // A record of another type casts to null and compares unequal.
    const auto* that = dynamic_cast<const PlayerInfoData*>(&other);
    return that && that->name.Equals(name) && that->id.Equals(id) && that->balance.Equals(balance) &&
           that->level.Equals(level) && that->winCount.Equals(winCount) && that->playedCount.Equals(playedCount);
}

std::size_t PlayerInfoData::GetHashCode() const {
    return ZuzezCore::Data::HashOf(name.String(), id.Int(), balance.Int(), level.Int(), winCount.Int(),
                                   playedCount.Int());
}

std::string PlayerInfoData::ToString() const {
    return fmt::format("Player {0}, level {1}, balance {2}, id {3}", name.String(), level.Int(), balance.Int(),
                       id.Int());
}

std::string_view PlayerInfoData::TypeName() const { return System::TypeName<PlayerInfoData>(); }

} // namespace ZuzezNet
