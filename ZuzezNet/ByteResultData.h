/*
 * Carries an enum-like result as one byte, converting it by plain casts in both directions, so a
 * number without a name survives a round trip.
 */
#pragma once
#include <cstdint>

#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// A result value of one byte (any number may arrive).
template <class R>
class ByteResultData : public AbstractData {
public:
    using Result = R;

    Result SetResult() const { return setResult; }

    Bytes GetBytes() const override { return Bytes{static_cast<std::uint8_t>(setResult)}; }
    std::int64_t GetOffset() const override { return 1; }

protected:
    ByteResultData(ByteSpan data, std::int64_t& offset)
        : AbstractData(data, offset), setResult(static_cast<Result>(Wire::ReadByte(data, 0))) {
        // Replaces the NoOffset left by the base constructor with the one byte used.
        offset = GetOffset();
    }

private:
    Result setResult;
};

} // namespace ZuzezNet
