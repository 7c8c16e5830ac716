#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "Common/System/TypeName.h"
#include "ZuzezNet/Wire.h"

namespace ZuzezNet {

// The base of every payload record. A record is built once, from values or from received bytes, and never
// changes. Sizes and positions are 64-bit: a received declared size is reported as it is, without overflow.
class AbstractData {
public:
    virtual ~AbstractData() = default;

    // Identity unless the record says otherwise.
    virtual bool Equals(const AbstractData& other) const { return this == &other; }
    virtual std::size_t GetHashCode() const { return std::hash<const void*>{}(this); }
    // The type's dotted name unless the record has its own text.
    virtual std::string ToString() const { return std::string(TypeName()); }
    virtual std::string_view TypeName() const = 0;

    // The record's encoding, a new array.
    virtual Bytes GetBytes() const = 0;
    // The same encoding appended to `out`, so that a frame is written into one array.
    virtual void WriteBytes(Bytes& out) const {
        const Bytes own = GetBytes();
        out.insert(out.end(), own.begin(), own.end());
    }
    // The size of the encoding (for a received record: the size it declared).
    virtual std::int64_t GetOffset() const = 0;

    // The pieces joined in order into one new array.
    static Bytes Concat(std::initializer_list<ByteSpan> pieces);

protected:
    // No size has been read yet.
    static constexpr std::int64_t NoOffset = std::numeric_limits<std::int32_t>::min();

    AbstractData() = default;
    AbstractData(const AbstractData&) = default;
    AbstractData& operator=(const AbstractData&) = default;
    // The parse constructor of the subclasses starts from here.
    AbstractData(ByteSpan, std::int64_t& offset) { offset = NoOffset; }
    // GetBytes of a record that writes itself: one array of `size` bytes.
    Bytes Encoded(std::size_t size) const {
        Bytes bytes;
        bytes.reserve(size);
        WriteBytes(bytes);
        return bytes;
    }
};

inline bool operator==(const AbstractData& a, const AbstractData& b) { return a.Equals(b); }

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::AbstractData, "ZuzezNet.AbstractData");

template <class T>
    requires std::derived_from<T, ZuzezNet::AbstractData>
struct std::hash<T> {
    std::size_t operator()(const T& value) const noexcept { return value.GetHashCode(); }
};
