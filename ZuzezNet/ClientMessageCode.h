/*
 * Fixes the numbers of the client's messages and maps each named one to its text. The enum's
 * 16-bit underlying type lets it hold numbers that have no enumerator, and the name lookup answers
 * those with null.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"

namespace ZuzezNet {

// The codes the app sends; other numbers may travel as plain 16-bit codes.
enum class ClientMessageCode : std::uint16_t {
    // Each value is written out, so adding or moving an entry does not renumber the others. The
    // gaps between them are unnamed numbers.
    LeaveGame = 1,
    AuthByJWT = 10,
    RequestJWTAsGuest = 11,
    RequestJWTAsLogined = 16,
    RequestJWTAsEmail = 17,
    // Cancelling is one below the request it belongs to, so the order of numbers is not an order
    // of use.
    CancelRequestGame = 29,
    RequestGame = 30,
    RequestAverageAwaitTime = 32,
    RequestAwaitTimeBeforeFakeGame = 33,
    AttackByCard = 40,
    TranslateByCard = 41,
    DefendByCard = 42,
    PassTurn = 43,
    Say = 48,
    Report = 49,
    RequestNewName = 50,
    RequestDrawGame = 51,
    RequestNewEmail = 52,
    RequestDailyReward = 60,
    RequestCurrentRewardDay = 61,
    RequestCanClaimReward = 62,
    RequestAdReward = 70,
};

} // namespace ZuzezNet

// Specialised outside ZuzezNet because the primary template belongs to System.
template <>
struct System::EnumNames<ZuzezNet::ClientMessageCode> {
    // The names are string literals: they live as long as the program and must not be freed.
    static const char* Name(ZuzezNet::ClientMessageCode value) {
        // There is no default case, so a compiler that warns about unhandled enumerators can point
        // to a code added without a name.
        switch (value) {
        case ZuzezNet::ClientMessageCode::LeaveGame:
            return "LeaveGame";
        case ZuzezNet::ClientMessageCode::AuthByJWT:
            return "AuthByJWT";
        case ZuzezNet::ClientMessageCode::RequestJWTAsGuest:
            return "RequestJWTAsGuest";
        case ZuzezNet::ClientMessageCode::RequestJWTAsLogined:
            return "RequestJWTAsLogined";
        case ZuzezNet::ClientMessageCode::RequestJWTAsEmail:
            return "RequestJWTAsEmail";
        case ZuzezNet::ClientMessageCode::CancelRequestGame:
            return "CancelRequestGame";
        case ZuzezNet::ClientMessageCode::RequestGame:
            return "RequestGame";
        case ZuzezNet::ClientMessageCode::RequestAverageAwaitTime:
            return "RequestAverageAwaitTime";
        case ZuzezNet::ClientMessageCode::RequestAwaitTimeBeforeFakeGame:
            return "RequestAwaitTimeBeforeFakeGame";
        case ZuzezNet::ClientMessageCode::AttackByCard:
            return "AttackByCard";
        case ZuzezNet::ClientMessageCode::TranslateByCard:
            return "TranslateByCard";
        case ZuzezNet::ClientMessageCode::DefendByCard:
            return "DefendByCard";
        case ZuzezNet::ClientMessageCode::PassTurn:
            return "PassTurn";
        case ZuzezNet::ClientMessageCode::Say:
            return "Say";
        case ZuzezNet::ClientMessageCode::Report:
            return "Report";
        case ZuzezNet::ClientMessageCode::RequestNewName:
            return "RequestNewName";
        case ZuzezNet::ClientMessageCode::RequestDrawGame:
            return "RequestDrawGame";
        case ZuzezNet::ClientMessageCode::RequestNewEmail:
            return "RequestNewEmail";
        case ZuzezNet::ClientMessageCode::RequestDailyReward:
            return "RequestDailyReward";
        case ZuzezNet::ClientMessageCode::RequestCurrentRewardDay:
            return "RequestCurrentRewardDay";
        case ZuzezNet::ClientMessageCode::RequestCanClaimReward:
            return "RequestCanClaimReward";
        case ZuzezNet::ClientMessageCode::RequestAdReward:
            return "RequestAdReward";
        }
        // Reached by a number without an enumerator, such as 2 or 31; null tells the caller that
        // there is no name.
        return nullptr;
    }
};
