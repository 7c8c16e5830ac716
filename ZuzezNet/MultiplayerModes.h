/*
 * Defines table sizes as bits that combine into one 32-bit value, with the operators to join and
 * test them and a text for each single bit. Sizes 2 and 4 together make 1 | 4 = 5.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"

namespace ZuzezNet {

// Flags: the table sizes the server offers.
enum class MultiplayerModes : std::int32_t {
    Enable2 = 1,
    Enable3 = 2,
    Enable4 = 4,
};

} // namespace ZuzezNet

template <>
struct System::EnumNames<ZuzezNet::MultiplayerModes> {
    static const char* Name(ZuzezNet::MultiplayerModes value) {
        switch (value) {
        case ZuzezNet::MultiplayerModes::Enable2:
            return "Enable2";
        case ZuzezNet::MultiplayerModes::Enable3:
            return "Enable3";
        case ZuzezNet::MultiplayerModes::Enable4:
            return "Enable4";
        }
        // A combination has no text of its own: 5 matches no case and gives null.
        return nullptr;
    }
};

namespace ZuzezNet {

constexpr MultiplayerModes operator|(MultiplayerModes a, MultiplayerModes b) {
    return static_cast<MultiplayerModes>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr MultiplayerModes operator&(MultiplayerModes a, MultiplayerModes b) {
    return static_cast<MultiplayerModes>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Comparing with `flag` rather than with zero demands all its bits: set 5 tested for 3 leaves 1,
// so the answer is false.
constexpr bool HasFlag(MultiplayerModes set, MultiplayerModes flag) { return (set & flag) == flag; }

} // namespace ZuzezNet
