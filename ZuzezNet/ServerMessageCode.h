/*
 * Lists the codes that open a server frame and gives each a text. The numbers are the wire values
 * themselves, two little-endian bytes at the start of a message, so they cannot be renumbered
 * without changing the protocol. A code outside the list is still a valid value of the type and
 * simply has no text.
 */
#pragma once
#include <cstdint>

#include "Common/System/TextForm.h"

namespace ZuzezNet {

// The codes the server sends; other numbers may arrive as plain 16-bit codes.
enum class ServerMessageCode : std::uint16_t {
    // The gaps between the numbers are part of the protocol, so every entry states its value
    // instead of counting on from the one before.
    AverageAwaitTime = 11,
    AwaitTimeBeforeFakeGame = 12,
    PlayerAddedToLobby = 20,
    PlayerRemovedFromLobby = 21,
    // The benchmark builds this payload as an integer id followed by a text, IntData(501) and then
    // StringData("tok").
    GrantedJWTSuccess = 25,
    GrantedJWTException = 26,
    // The benchmark sends a whole PlayerInfoData record with this code.
    LoginSuccess = 30,
    LoginFailed = 31,
    DrawGame = 49,
    // Followed by a phrase byte and a four-byte player id, the layout SayData reads.
    PlayerSay = 60,
    // The benchmark's payload is two integers, 10 and then the player id 503.
    PlayerWonInTable = 62,
    SetNewNameResult = 70,
    SetNewEmailResult = 71,
    // The benchmark's payload is ten bytes: the player id, two single bytes and one more integer.
    StartTimerForPlayer = 80,
    StopTimerForPlayer = 81,
    AvailableMultiplayerModes = 90,
    ShowDailyRewardPopup = 100,
    DailyRewarded = 101,
    RewardDay = 102,
    CanClaimReward = 103,
    AdRewarded = 111,
    AvailableBetsList = 121,
    // 166 travels as the bytes 166, 0, the low byte first.
    InvalidMessage = 166,
};

} // namespace ZuzezNet

template <>
struct System::EnumNames<ZuzezNet::ServerMessageCode> {
    static const char* Name(ZuzezNet::ServerMessageCode value) {
        // There is no default case, so a compiler that checks enum switches can report a code
        // added above without a text here.
        switch (value) {
        case ZuzezNet::ServerMessageCode::AverageAwaitTime:
            return "AverageAwaitTime";
        case ZuzezNet::ServerMessageCode::AwaitTimeBeforeFakeGame:
            return "AwaitTimeBeforeFakeGame";
        case ZuzezNet::ServerMessageCode::PlayerAddedToLobby:
            return "PlayerAddedToLobby";
        case ZuzezNet::ServerMessageCode::PlayerRemovedFromLobby:
            return "PlayerRemovedFromLobby";
        case ZuzezNet::ServerMessageCode::GrantedJWTSuccess:
            return "GrantedJWTSuccess";
        case ZuzezNet::ServerMessageCode::GrantedJWTException:
            return "GrantedJWTException";
        case ZuzezNet::ServerMessageCode::LoginSuccess:
            return "LoginSuccess";
        case ZuzezNet::ServerMessageCode::LoginFailed:
            return "LoginFailed";
        case ZuzezNet::ServerMessageCode::DrawGame:
            return "DrawGame";
        case ZuzezNet::ServerMessageCode::PlayerSay:
            return "PlayerSay";
        case ZuzezNet::ServerMessageCode::PlayerWonInTable:
            return "PlayerWonInTable";
        case ZuzezNet::ServerMessageCode::SetNewNameResult:
            return "SetNewNameResult";
        case ZuzezNet::ServerMessageCode::SetNewEmailResult:
            return "SetNewEmailResult";
        case ZuzezNet::ServerMessageCode::StartTimerForPlayer:
            return "StartTimerForPlayer";
        case ZuzezNet::ServerMessageCode::StopTimerForPlayer:
            return "StopTimerForPlayer";
        case ZuzezNet::ServerMessageCode::AvailableMultiplayerModes:
            return "AvailableMultiplayerModes";
        case ZuzezNet::ServerMessageCode::ShowDailyRewardPopup:
            return "ShowDailyRewardPopup";
        case ZuzezNet::ServerMessageCode::DailyRewarded:
            return "DailyRewarded";
        case ZuzezNet::ServerMessageCode::RewardDay:
            return "RewardDay";
        case ZuzezNet::ServerMessageCode::CanClaimReward:
            return "CanClaimReward";
        case ZuzezNet::ServerMessageCode::AdRewarded:
            return "AdRewarded";
        case ZuzezNet::ServerMessageCode::AvailableBetsList:
            return "AvailableBetsList";
        case ZuzezNet::ServerMessageCode::InvalidMessage:
            return "InvalidMessage";
        }
        // A received number such as 13, cast to the enum, ends here; a caller must handle null
        // before using the text.
        return nullptr;
    }
};
