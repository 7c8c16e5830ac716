/*
 * Numbers the outcomes of a login as 16-bit values and gives the text of each through
 * System::EnumNames, which answers null for a number outside the list.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"

namespace ZuzezNet {

// Why a token was not granted.
enum class LoginResult : std::uint16_t {
    ErrorNoUser = 0,
    ErrorWrongPassword = 1,
    Success = 2,
};

} // namespace ZuzezNet

template <>
struct System::EnumNames<ZuzezNet::LoginResult> {
    static const char* Name(ZuzezNet::LoginResult value) {
        switch (value) {
        case ZuzezNet::LoginResult::ErrorNoUser:
            return "ErrorNoUser";
        case ZuzezNet::LoginResult::ErrorWrongPassword:
            return "ErrorWrongPassword";
        case ZuzezNet::LoginResult::Success:
            return "Success";
        }
        // Reached by a value cast from an unlisted number, such as 3.
        return nullptr;
    }
};
