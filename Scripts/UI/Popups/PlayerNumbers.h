#pragma once
// How the profiles write a player's numbers: the balance grouped by thousands as the device's number format
// does (Russian: a no-break space), and the share of games won.
#include <cstdint>
#include <string>

namespace UI::Popups::PlayerNumbers {

// The group separator of "{0:n0}": a no-break space.
const std::string& GroupSeparator();
// Whole number, thousands grouped: 1234567 as "1 234 567".
std::string N0(std::int64_t value);
// WinCount × 100 / PlayedCount in single precision, rounded half away from zero, and "%"; "-" for no games.
std::string WinsPercentage(std::int32_t winCount, std::int32_t playedCount);

} // namespace UI::Popups::PlayerNumbers
