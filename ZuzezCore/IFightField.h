#pragma once
#include "ZuzezCore/Data/FieldData.h"

namespace ZuzezCore {

// The field of one bout: attack cards fill free slots, covers go onto attack cards.
class IFightField {
public:
    virtual ~IFightField() = default;
    virtual Data::FieldData CurrentData() const = 0;
    virtual void Cover(const Data::ThrownCard& thrownCard, int place) = 0;
    virtual void Attack(const Data::ThrownCard& thrownCard, int place) = 0;
    // The lowest free place; "No free Slots" when none is.
    virtual int NextFreeSlot() const = 0;
};

} // namespace ZuzezCore
