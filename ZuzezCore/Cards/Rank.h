/*
 * Numbers the nine ranks from 0 to 8 and gives each its text name. CardJudge compares and
 * multiplies these numbers, and CardSet makes its cards by casting 0 to 8, so a gap or a new order
 * would change both.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"

namespace ZuzezCore {

// In ascending strength.
enum class Rank : std::uint8_t {
    C6 = 0,
    C7 = 1,
    C8 = 2,
    C9 = 3,
    C10 = 4,
    Jack = 5,
    Queen = 6,
    King = 7,
    Ace = 8,
};

} // namespace ZuzezCore

template <>
struct System::EnumNames<ZuzezCore::Rank> {
    static const char* Name(ZuzezCore::Rank value) {
        switch (value) {
        case ZuzezCore::Rank::C6:
            return "C6";
        case ZuzezCore::Rank::C7:
            return "C7";
        case ZuzezCore::Rank::C8:
            return "C8";
        case ZuzezCore::Rank::C9:
            return "C9";
        case ZuzezCore::Rank::C10:
            return "C10";
        case ZuzezCore::Rank::Jack:
            return "Jack";
        case ZuzezCore::Rank::Queen:
            return "Queen";
        case ZuzezCore::Rank::King:
            return "King";
        case ZuzezCore::Rank::Ace:
            return "Ace";
        }
        // Reached only by a value cast from outside the enum, such as 9.
        return nullptr;
    }
};
