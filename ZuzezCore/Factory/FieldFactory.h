#pragma once
#include "ZuzezCore/Factory/IFieldFactory.h"
#include "ZuzezCore/FightField.h"

namespace ZuzezCore::Factory {

// A fresh field of 6 slots per bout; GameConfig.FightFieldSlotsCount is not consulted.
class FieldFactory final : public IFieldFactory {
public:
    static constexpr int SlotsCount = 6;

    explicit FieldFactory(CardJudge judge) : judge(judge) {}
    std::shared_ptr<IFightField> Create() const override { return std::make_shared<FightField>(judge, SlotsCount); }

private:
    CardJudge judge;
};

} // namespace ZuzezCore::Factory
