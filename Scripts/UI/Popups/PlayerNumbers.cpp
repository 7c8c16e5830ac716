/*
 * Formats counts as display text, with one separator shared by all grouped numbers.
 */
#include "Scripts/UI/Popups/PlayerNumbers.h"

#include <cmath>

#include "Common/System/TextForm.h"

namespace UI::Popups::PlayerNumbers {

const std::string& GroupSeparator() {
    static const std::string separator = "\xC2\xA0";
    return separator;
}

std::string N0(std::int64_t value) { return System::GroupDigits(value, GroupSeparator()); }

std::string WinsPercentage(std::int32_t winCount, std::int32_t playedCount) {
    if (playedCount == 0) return "-";
    // Converted to float before multiplying, so large counts cannot overflow the integer; 1 win of
    // 8 gives 12.5, written "13%".
    float share = static_cast<float>(winCount) * 100.f / static_cast<float>(playedCount);
    return std::to_string(std::lround(share)) + "%";
}

} // namespace UI::Popups::PlayerNumbers
