#pragma once
#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// No payload.
class EmptyData final : public AbstractData {
public:
    // One instance a sender may reuse.
    static const EmptyData Data;

    EmptyData() = default;

    Bytes GetBytes() const override { return {}; }
    void WriteBytes(Bytes&) const override {}
    std::int64_t GetOffset() const override { return 0; }
    std::string_view TypeName() const override;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::EmptyData, "ZuzezNet.EmptyData");
