/*
 * Reads account details through IAuth alone, so ID and Name each build a new PlayerInfo record per
 * call.
 */
#include "Scripts/Services/Net/Auths/AuthExtensions.h"

#include <algorithm>

namespace Services::Net::Auths {

std::int32_t AuthExtensions::ID(const IAuth& auth) { return auth.PlayerInfo().ID().Int(); }

std::string AuthExtensions::Name(const IAuth& auth) { return auth.PlayerInfo().Name().String(); }

bool AuthExtensions::HasEmail(const IAuth& auth) {
    const std::string email = auth.EmailOrEmpty();
    // Stops at the first non-blank byte: " a" gives true, an empty text false.
    return std::any_of(email.begin(), email.end(),
                       [](unsigned char c) { return !(c == ' ' || (c >= '\t' && c <= '\r')); });
}

} // namespace Services::Net::Auths
