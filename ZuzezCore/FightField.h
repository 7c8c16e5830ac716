/*
 * Keeps a bout's field as one value that Attack and Cover replace, while CurrentData returns it by
 * value, so what a caller received earlier is not reassigned by later moves.
 */
#pragma once
#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/IFightField.h"

namespace ZuzezCore {

// A failed operation leaves the field unchanged.
class FightField final : public IFightField {
public:
    FightField(CardJudge judge, int slotsCount) : judge(judge), currentData(slotsCount) {}
    // Continues from a given field instead of building one from a slot count.
    FightField(CardJudge judge, Data::FieldData currentData) : judge(judge), currentData(std::move(currentData)) {}

    Data::FieldData CurrentData() const override { return currentData; }
    void Cover(const Data::ThrownCard& thrownCard, int place) override;
    void Attack(const Data::ThrownCard& thrownCard, int place) override;
    int NextFreeSlot() const override;

private:
    CardJudge judge;
    Data::FieldData currentData;
};

} // namespace ZuzezCore
