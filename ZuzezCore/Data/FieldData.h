#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ZuzezCore/Data/SlotData.h"

namespace ZuzezCore::Data {

// The fight field of a bout: its slots in place order.
struct FieldData {
    std::vector<SlotData> SlotDatas;

    FieldData() = default;
    explicit FieldData(std::vector<SlotData> slotDatas) : SlotDatas(std::move(slotDatas)) {}
    // `count` free slots.
    explicit FieldData(int count);

    int UncoveredCardCount() const;
    // Slot by slot, each attack card before its cover.
    std::vector<::ZuzezCore::CardData> AllCards() const;
    bool IsAllFree() const;
    // True also on a field without cards.
    bool IsAllCardsCovered() const;
    bool IsAnyCardCovered() const;
    bool IsAnySlotFree() const;
    bool IsAnySlot(const std::function<bool(const SlotData&)>& predicate) const;

    const SlotData& Slot(int place) const;
    FieldData Set(const SlotData& slot, int place) const;

    bool operator==(const FieldData&) const = default;

    std::string ToJson() const;

private:
    void CheckPlace(int place) const;
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::FieldData> {
    std::size_t operator()(const ZuzezCore::Data::FieldData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.SlotDatas);
    }
};
