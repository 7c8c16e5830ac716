#pragma once
#include <cstdint>
#include <string>

#include "Common/System/TextForm.h"

namespace Services::Ad {

enum class AdStatus : std::int32_t { Idle = 0, Loading = 1, Ready = 2, Showing = 3 };

// The member name, or the number when no member has it.
inline std::string ToString(AdStatus status) {
    switch (status) {
    case AdStatus::Idle:
        return "Idle";
    case AdStatus::Loading:
        return "Loading";
    case AdStatus::Ready:
        return "Ready";
    case AdStatus::Showing:
        return "Showing";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

} // namespace Services::Ad
