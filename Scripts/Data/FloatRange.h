#pragma once
// The two ends of a range of seconds (the bots' timing). A changed range is a copy with one end replaced.
#include <string>

#include "Common/System/TextForm.h"

namespace Data {

struct FloatRange {
    float Min = 0;
    float Max = 0;

    FloatRange WithMin(float min) const { return {min, Max}; }
    FloatRange WithMax(float max) const { return {Min, max}; }

    bool operator==(const FloatRange&) const = default;

    // "Range (2 : 5" — the closing bracket is missing in the system's own form.
    std::string ToString() const { return "Range (" + System::ToString(Min) + " : " + System::ToString(Max); }
};

inline std::string ToString(const FloatRange& range) { return range.ToString(); }

} // namespace Data

template <>
struct std::hash<Data::FloatRange> {
    std::size_t operator()(const Data::FloatRange& r) const noexcept {
        return std::hash<float>{}(r.Min) * 31 + std::hash<float>{}(r.Max);
    }
};
