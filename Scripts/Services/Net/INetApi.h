/*
 * Pure interface between the app and the server connection. Operations that return void tell the
 * caller nothing about the outcome; news from the server arrives through the events or through a
 * handler given to SubscribeOn. Request and SubscribeOn are the general pair under the net
 * methods: MessageNetMethod can send through the first, and NetMethodExtensions routes replies
 * back through the second.
 */
#pragma once
// The game server and the HTTP API as the rest of the app sees them. Members in the order of the
// server client's interface: properties, events, operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Services/Net/NetMethods/INetMethod.h"
#include "ZuzezCore/Data/GameplayData.h"
#include "ZuzezNet/CardData.h"
#include "ZuzezNet/ClientMessageCode.h"
#include "ZuzezNet/CredentialsData.h"
#include "ZuzezNet/Data/StartTimerForPlayerData.h"
#include "ZuzezNet/Data/WinPlayerData.h"
#include "ZuzezNet/GrantedJWTSuccessData.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/LoginResult.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/MultiplayerModes.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/SayData.h"
#include "ZuzezNet/ServerMessageCode.h"
#include "ZuzezNet/SetNewEmailResultData.h"
#include "ZuzezNet/StopTimerForPlayerData.h"
#include "ZuzezNet/ThrowCardData.h"

namespace Net::Sockets {
// A forward declaration is enough, since the interface only names a shared_ptr to it; code that
// uses the socket needs the full header.
class IWebSocket;
}
namespace Services::Net {
class IHttpClient;
}

// SelfName and MessageNetMethod hold this through a weak Ref, so holding it there does not prolong
// its life.
class INetApi {
public:
    // Arguments reach handlers exactly as the list spells them. One passed by reference is only
    // borrowed for the call, so a handler that keeps the data should copy it.
    template <class... Args>
    using Event = System::Event<void(Args...)>;
    using SetNewEmailMethod =
        Services::Net::NetMethods::INetMethod<ZuzezNet::SetNewEmailResult, ZuzezNet::ChangeEmailData>;
    using MessageHandler = std::function<void(const ZuzezNet::Message&)>;
    using Snapshot = std::shared_ptr<const ZuzezCore::Data::GameplayData>;

    // Lets an implementation be destroyed through a pointer to the interface.
    virtual ~INetApi() = default;

    // Connecting or open.
    virtual bool Connected() const = 0;
    // Absent before the server client has started, as are the two below.
    virtual std::shared_ptr<SetNewEmailMethod> SetNewEmail() const = 0;
    // The returned pointer shares ownership: a caller's copy keeps the client alive on its own.
    virtual std::shared_ptr<Services::Net::IHttpClient> HttpClient() const = 0;
    virtual std::shared_ptr<::Net::Sockets::IWebSocket> WebSocket() const = 0;

    // Subscribing adds a handler; dropping its subscription removes it.
    virtual Event<const ZuzezNet::PlayerInfoData&>& PlayerData() = 0;
    virtual Event<std::int32_t>& OnlinePlayersCount() = 0;
    virtual Event<std::int32_t>& AverageAwaitTime() = 0;
    virtual Event<std::int32_t>& AwaitTimeBeforeFakeGame() = 0;
    virtual Event<const ZuzezNet::IntData&>& PlayerAddedToLobby() = 0;
    virtual Event<const ZuzezNet::IntData&>& PlayerRemovedFromLobby() = 0;
    // The two token outcomes are separate events with different payloads, so code that must handle
    // both has to subscribe to both.
    virtual Event<const ZuzezNet::GrantedJWTSuccessData&>& GrantedJWTSuccess() = 0;
    virtual Event<ZuzezNet::LoginResult>& GrantedJWTException() = 0;
    // The snapshot points to const data: a handler can keep it by copying the pointer, without
    // copying the game state, and cannot alter it for others.
    virtual Event<const Snapshot&>& DrawGame() = 0;
    virtual Event<const ZuzezNet::PlayerInfoData&>& LoginSuccess() = 0;
    // Carries no reason, so a handler cannot tell one failure from another by the event alone.
    virtual Event<>& LoginFailed() = 0;
    // Connected() is already true while connecting, so it cannot stand in for this event.
    virtual Event<>& ConnectionToServer() = 0;
    virtual Event<>& DisconnectedFromServer() = 0;
    virtual Event<const ZuzezNet::IntData&>& AdRewardSize() = 0;
    virtual Event<const ZuzezNet::IntData&>& AdRewarded() = 0;
    virtual Event<const ZuzezNet::SayData&>& PlayerSay() = 0;
    virtual Event<const ZuzezNet::Data::WinPlayerData&>& PlayerWinInTable() = 0;
    virtual Event<const ZuzezNet::Data::StartTimerForPlayerData&>& StartTimerForPlayer() = 0;
    virtual Event<const ZuzezNet::StopTimerForPlayerData&>& StopTimerForPlayer() = 0;
    virtual Event<const ZuzezNet::PlayerInfoData&>& MyUserData() = 0;
    virtual Event<ZuzezNet::MultiplayerModes>& AvailableModes() = 0;
    // The list is passed by reference; copy it to use it after the handler returns.
    virtual Event<const std::vector<std::int32_t>&>& AvailableBets() = 0;

    virtual void Exit() = 0;
    virtual void AuthByJwt(const std::string& encodedToken) = 0;
    virtual void RequestJWTAsGuest(const std::string& password) = 0;
    virtual void RequestJWTAsLogined(std::int32_t id, const std::string& password) = 0;
    // The four values are only read.
    virtual void RequestGame(const std::int32_t& playerCount, const bool& transferability, const bool& attackOne,
                             const std::int32_t& bet) = 0;
    // Takes no cancellation token, unlike the net methods, so the caller cannot call off the query
    // through it.
    virtual Platform::Tasks::Task<ZuzezNet::PlayerInfoData> UserData(std::int32_t id) = 0;
    // Takes no id and returns nothing, in contrast to UserData, which is awaited for its result.
    virtual void RequestUserData() = 0;
    // One byte, so codes range from 0 to 255.
    virtual void Say(std::uint8_t code) = 0;
    // Fire and forget.
    virtual Platform::Tasks::Task<void> RequestCountOfOnlinePlayers() = 0;
    virtual void RequestAverageAwaitTime() = 0;
    virtual void RequestFakeTime() = 0;
    // Needs ThrowCardData, where attacking and translating take a plain CardData.
    virtual void DefendByCard(const ZuzezNet::ThrowCardData& throwCardData) = 0;
    virtual void AttackByCard(const ZuzezNet::CardData& cardData) = 0;
    virtual void TranslateByCard(const ZuzezNet::CardData& cardData) = 0;
    virtual void TryPassTurn() = 0;
    virtual void LeaveRoom() = 0;
    virtual void MakeReport(std::int32_t reportToId) = 0;
    virtual void RequestAdReward() = 0;
    virtual void RequestAdRewardSize() = 0;
    virtual void RequestDrawGame() = 0;
    // Fire and forget; the record is kept until the send has gone through.
    virtual Platform::Tasks::Task<void> Request(ZuzezNet::ClientMessageCode clientMessageCode,
                                                std::shared_ptr<const ZuzezNet::AbstractData> data) = 0;
    // The one handler of a server code; a second one is an InvalidOperationException.
    virtual void SubscribeOn(ZuzezNet::ServerMessageCode serverMessageCode, MessageHandler handler) = 0;
};

// Registered without a namespace prefix because the class is in the global namespace.
ZUZEZ_TYPE_NAME(INetApi, "INetApi");
