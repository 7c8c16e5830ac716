/*
 * Storage for an implementation of INetApi: each member has the name and argument types of one
 * accessor, so the accessor can return it by reference. A signature changed in the interface must
 * change here as well, or that reference no longer binds.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "Scripts/Services/Net/INetApi.h"

namespace Services::Net {

// The handler lists behind the events of INetApi, in its order.
struct NetApiEvents {
    // Reuses the interface's alias so that both sides name the same type.
    template <class... Args>
    using Event = INetApi::Event<Args...>;

    // Accessors give out references, so these members must outlive whoever still uses one.
    Event<const ZuzezNet::PlayerInfoData&> PlayerData;
    Event<std::int32_t> OnlinePlayersCount;
    Event<std::int32_t> AverageAwaitTime;
    Event<std::int32_t> AwaitTimeBeforeFakeGame;
    Event<const ZuzezNet::IntData&> PlayerAddedToLobby;
    Event<const ZuzezNet::IntData&> PlayerRemovedFromLobby;
    Event<const ZuzezNet::GrantedJWTSuccessData&> GrantedJWTSuccess;
    Event<ZuzezNet::LoginResult> GrantedJWTException;
    Event<const INetApi::Snapshot&> DrawGame;
    Event<const ZuzezNet::PlayerInfoData&> LoginSuccess;
    // An empty argument list means handlers are called with no arguments.
    Event<> LoginFailed;
    Event<> ConnectionToServer;
    Event<> DisconnectedFromServer;
    Event<const ZuzezNet::IntData&> AdRewardSize;
    Event<const ZuzezNet::IntData&> AdRewarded;
    Event<const ZuzezNet::SayData&> PlayerSay;
    Event<const ZuzezNet::Data::WinPlayerData&> PlayerWinInTable;
    Event<const ZuzezNet::Data::StartTimerForPlayerData&> StartTimerForPlayer;
    Event<const ZuzezNet::StopTimerForPlayerData&> StopTimerForPlayer;
    Event<const ZuzezNet::PlayerInfoData&> MyUserData;
    Event<ZuzezNet::MultiplayerModes> AvailableModes;
    Event<const std::vector<std::int32_t>&> AvailableBets;
};

} // namespace Services::Net
