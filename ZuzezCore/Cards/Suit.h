/*
 * Numbers the four suits from 0 to 3 and gives each its text name. CardJudge::Universal uses the
 * numbers as array indexes and CardSet casts to them, so they must stay dense and start at 0.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"

namespace ZuzezCore {

enum class Suit : std::uint8_t {
    clubs = 0,
    diamonds = 1,
    hearts = 2,
    sprades = 3,
};

} // namespace ZuzezCore

template <>
struct System::EnumNames<ZuzezCore::Suit> {
    static const char* Name(ZuzezCore::Suit value) {
        switch (value) {
        case ZuzezCore::Suit::clubs:
            return "clubs";
        case ZuzezCore::Suit::diamonds:
            return "diamonds";
        case ZuzezCore::Suit::hearts:
            return "hearts";
        case ZuzezCore::Suit::sprades:
            return "sprades";
        }
        return nullptr;
    }
};
