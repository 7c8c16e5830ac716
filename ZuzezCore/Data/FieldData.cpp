/*
 * Answers questions about the slots of a field and makes changed copies of it. The queries scan
 * the slots on each call and keep no cached result, so they cannot go stale when SlotDatas is
 * changed directly. Access by place goes through CheckPlace, and Set leaves the original field as
 * it was.
 */
#include "ZuzezCore/Data/FieldData.h"

#include <algorithm>

#include "ZuzezCore/Data/OutOfRange.h"

namespace ZuzezCore::Data {

// A negative count becomes 0; cast directly, it would turn into an enormous size.
FieldData::FieldData(int count) : SlotDatas(static_cast<std::size_t>(std::max(count, 0))) {}

int FieldData::UncoveredCardCount() const {
    return static_cast<int>(std::count_if(SlotDatas.begin(), SlotDatas.end(),
                                          [](const SlotData& s) { return s.AttackerCard && !s.DefenderCard; }));
}

std::vector<::ZuzezCore::CardData> FieldData::AllCards() const {
    std::vector<::ZuzezCore::CardData> cards;
    // A slot holds at most two cards, so the list never grows past this.
    cards.reserve(SlotDatas.size() * 2);
    for (const auto& slot : SlotDatas) {
        if (slot.AttackerCard) cards.push_back(slot.AttackerCard->CardData);
        if (slot.DefenderCard) cards.push_back(slot.DefenderCard->CardData);
    }
    return cards;
}

bool FieldData::IsAllFree() const {
    // A field with no slots at all gives true here, yet false from IsAnySlotFree.
    return std::all_of(SlotDatas.begin(), SlotDatas.end(), [](const SlotData& s) { return s.IsFree(); });
}

bool FieldData::IsAllCardsCovered() const {
    // Free slots pass too, so only an attack card without its cover makes this false.
    return std::all_of(SlotDatas.begin(), SlotDatas.end(),
                       [](const SlotData& s) { return s.IsFree() || s.IsCovered(); });
}

bool FieldData::IsAnyCardCovered() const {
    return std::any_of(SlotDatas.begin(), SlotDatas.end(), [](const SlotData& s) { return s.IsCovered(); });
}

bool FieldData::IsAnySlotFree() const {
    return std::any_of(SlotDatas.begin(), SlotDatas.end(), [](const SlotData& s) { return s.IsFree(); });
}

bool FieldData::IsAnySlot(const std::function<bool(const SlotData&)>& predicate) const {
    return std::any_of(SlotDatas.begin(), SlotDatas.end(), predicate);
}

void FieldData::CheckPlace(int place) const {
    // The sign is tested before callers cast to size_t, where -1 would become a huge index.
    if (place < 0 || place >= static_cast<int>(SlotDatas.size())) ThrowOutOfRange("place");
}

// The reference points into this field and must not outlive it or a resize of SlotDatas.
const SlotData& FieldData::Slot(int place) const {
    CheckPlace(place);
    return SlotDatas[static_cast<std::size_t>(place)];
}

FieldData FieldData::Set(const SlotData& slot, int place) const {
    CheckPlace(place);
    FieldData copy = *this;
    copy.SlotDatas[static_cast<std::size_t>(place)] = slot;
    return copy;
}

} // namespace ZuzezCore::Data
