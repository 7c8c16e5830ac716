/*
 * Defines the states of a seat and their names for text output.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"

namespace ZuzezCore::Data::Players {

// The JSON form and the hash use these numbers, so renumbering changes both.
enum class PlayerState : std::int32_t {
    InGame = 0,
    Winner = 1,
    Disconnected = 2,
};

} // namespace ZuzezCore::Data::Players

template <>
struct System::EnumNames<ZuzezCore::Data::Players::PlayerState> {
    static const char* Name(ZuzezCore::Data::Players::PlayerState value) {
        switch (value) {
        case ZuzezCore::Data::Players::PlayerState::InGame:
            return "InGame";
        case ZuzezCore::Data::Players::PlayerState::Winner:
            return "Winner";
        case ZuzezCore::Data::Players::PlayerState::Disconnected:
            return "Disconnected";
        }
        // Reached only for a number outside the enumerators, for instance one cast from an
        // integer.
        return nullptr;
    }
};
