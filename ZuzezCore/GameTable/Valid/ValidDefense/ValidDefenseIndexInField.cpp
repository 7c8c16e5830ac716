/*
 * Checks the place of a cover attempt against the slots of the field the viewer sees.
 */
#include "ZuzezCore/GameTable/Valid/ValidDefense/ValidDefenseIndexInField.h"

#include <fmt/format.h>

namespace ZuzezCore::GameTable::Valid::ValidDefense {

ValidResult ValidDefenseIndexInField::Valid(const DefenseInput& input) const {
    const int place = PlaceOf(input);
    // With six slots, places 0 to 5 pass, while -1 and 6 fail.
    if (place >= 0 && place < static_cast<int>(FieldOf(ViewOf(input)).SlotDatas.size())) return ValidResult::ok;
    return FailLazy([place] { return fmt::format("Index is out of range {0}", place); });
}

} // namespace ZuzezCore::GameTable::Valid::ValidDefense
