/*
 * Writes a card as readable text, with the name and then the number of each enum, or as JSON.
 */
#include "ZuzezCore/Cards/CardData.h"

#include <fmt/format.h>

#include "ZuzezCore/Data/JsonForm.h"

namespace ZuzezCore {

std::string CardData::ToString() const {
    return fmt::format("({0} {1}, {2} {3})", System::ToString(Suit), System::ToString(Rank), static_cast<int>(Suit),
                       static_cast<int>(Rank));
}

std::string CardData::ToJson() const { return Data::JsonText(*this); }

} // namespace ZuzezCore
