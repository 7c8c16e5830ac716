#pragma once
#include <cstdint>
#include <string>

#include "Scripts/Services/Net/Auths/IAuth.h"

namespace Services::Net::Auths {

struct AuthExtensions {
    static std::int32_t ID(const IAuth& auth);
    static std::string Name(const IAuth& auth);
    // An e-mail that is neither empty nor white space only.
    static bool HasEmail(const IAuth& auth);
};

} // namespace Services::Net::Auths
