#pragma once
// What the validators' definitions share: the reads of a view and of the inputs, and the failures. Included
// by the rule families' sources only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "Common/System/Exception.h"
#include "ZuzezCore/Valid/Inputs.h"

namespace ZuzezCore::Valid {

using Combinators::SameView;
using Data::FieldData;
using Data::PlayerIdData;
using Data::RoundPlayersData;
using Data::SlotData;
using Data::Players::PlayersData;
using Data::Players::PlayerState;
using Data::Players::PrivatePlayerData;

// A failure with a fixed text; the error object is made when someone reads it.
inline ValidResult Fail(const char* message) {
    return ValidResult::Error::Lazy([message] { return std::string(message); });
}
// A failure whose text is costly (JSON): built only when someone reads it.
template <class F>
ValidResult FailLazy(F&& message) {
    return ValidResult::Error::Lazy(std::forward<F>(message));
}

// What a failure keeps for its text, copied without the heap so that a refused rule costs none: an identity
// with a name of up to 47 bytes, a field of up to six slots. Larger ones are copied whole.
class IdCopy {
public:
    explicit IdCopy(const PlayerIdData& player) : id(player.Id) {
        if (player.Name.size() <= sizeof(name)) {
            size = static_cast<std::uint8_t>(player.Name.size());
            std::memcpy(name, player.Name.data(), size);
        } else {
            longName = player.Name;
        }
    }
    PlayerIdData Get() const { return PlayerIdData(id, size == Long ? longName : std::string(name, size)); }
    std::string ToJson() const { return Get().ToJson(); }
    std::string ToString() const { return Get().ToString(); }

private:
    static constexpr std::uint8_t Long = 255;
    std::int32_t id;
    std::uint8_t size = Long;
    char name[47]{};
    std::string longName;
};

class FieldCopy {
public:
    explicit FieldCopy(const FieldData& field) : count(field.SlotDatas.size()) {
        if (count <= slots.size())
            std::copy(field.SlotDatas.begin(), field.SlotDatas.end(), slots.begin());
        else
            larger = field.SlotDatas;
    }
    FieldData Get() const {
        if (count > slots.size()) return FieldData(larger);
        return FieldData(std::vector<SlotData>(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(count)));
    }
    std::string ToJson() const { return Get().ToJson(); }

private:
    std::array<SlotData, 6> slots;
    std::size_t count;
    std::vector<SlotData> larger;
};

inline bool Contains(const std::vector<PlayerIdData>& list, const PlayerIdData& player) {
    return std::find(list.begin(), list.end(), player) != list.end();
}

inline bool InGame(const PlayerViewData& view, const PlayerIdData& player) {
    return std::any_of(view.AllPlayersInGame.begin(), view.AllPlayersInGame.end(),
                       [&](const PrivatePlayerData& p) { return p.PlayerIdData == player; });
}

inline const FieldData& FieldOf(const PlayerViewData& view) { return view.RoundData.FieldData; }
inline const RoundPlayersData& RolesOf(const PlayerViewData& view) { return view.RoundData.Players; }
inline const PlayerIdData& ViewerOf(const PlayerViewData& view) { return view.MeViewData.PlayerIdData; }

inline const AttemptThrowCard& AttemptOf(const DefenseInput& input) { return std::get<0>(input); }
inline int PlaceOf(const DefenseInput& input) { return std::get<1>(input); }
inline const PlayerViewData& ViewOf(const DefenseInput& input) { return std::get<2>(input); }

inline const PlayersData& PlayersOf(const NextRoundInput& input) { return std::get<0>(input); }
inline const Data::RoundData& RoundOf(const NextRoundInput& input) { return std::get<1>(input); }

// A slot read straight from the field's list, out of range as the list reports it.
inline const SlotData& SlotAt(const FieldData& field, int place) {
    if (place < 0 || place >= static_cast<int>(field.SlotDatas.size()))
        throw System::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter "
            "'index')");
    return field.SlotDatas[static_cast<std::size_t>(place)];
}

// The state of a player by id; "Player not found" when no entry has it.
inline PlayerState StateOf(const PlayersData& players, const PlayerIdData& player) {
    return players.WithId(player).PlayerState;
}

} // namespace ZuzezCore::Valid
