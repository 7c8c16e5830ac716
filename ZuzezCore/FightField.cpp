/*
 * Applies attacks and covers to the bout's field, each time replacing currentData with the value
 * built from the changed slot. The assignment comes last, so an exception thrown while checking or
 * building leaves the old field in place.
 */
#include "ZuzezCore/FightField.h"

#include <fmt/format.h>

#include "Common/System/Exception.h"

namespace ZuzezCore {

void FightField::Attack(const Data::ThrownCard& thrownCard, int place) {
    const Data::SlotData& slot = currentData.Slot(place);
    currentData = currentData.Set(slot.Attack(thrownCard), place);
}

void FightField::Cover(const Data::ThrownCard& thrownCard, int place) {
    const Data::SlotData& slot = currentData.Slot(place);
    if (!slot.AttackerCard) throw System::InvalidOperationException("Slot is free, nothing to cover");
    const CardData attack = slot.AttackerCard->CardData;
    const CardData cover = thrownCard.CardData;
    // Stronger answers with one of the two cards, so a result equal to the attack card means the
    // cover did not beat it.
    if (judge.Stronger(attack, cover) == attack)
        throw System::InvalidOperationException(
            fmt::format("Defender card {0} is not stronger than {1}", cover.ToString(), attack.ToString()));
    currentData = currentData.Set(slot.Cover(thrownCard), place);
}

// The lowest free index wins: with slots 0 and 1 taken and 2 free, the answer is 2.
int FightField::NextFreeSlot() const {
    const auto& slots = currentData.SlotDatas;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].IsFree()) return static_cast<int>(i);
    throw System::InvalidOperationException("No free Slots");
}

} // namespace ZuzezCore
