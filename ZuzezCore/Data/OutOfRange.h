#pragma once
#include <string>

#include "Common/System/Exception.h"

namespace ZuzezCore::Data {

// An argument-out-of-range error naming the parameter, in the platform's words.
[[noreturn]] inline void ThrowOutOfRange(const std::string& parameter) {
    throw System::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter '" +
                                              parameter + "')");
}

} // namespace ZuzezCore::Data
