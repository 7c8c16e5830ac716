/*
 * Stands in for the network API without any connection. Outgoing traffic made through Request is
 * stored as a code with its bytes, while the other commands do nothing or return a fixed answer.
 * Incoming traffic has two routes: Receive passes a message to the handler registered with
 * SubscribeOn, and a test can raise the events directly. Several event accessors return the same
 * member, so raising one of those reaches the subscribers of the others too.
 */
#pragma once
// The smallest INetApi for what sits on top of it: records requests and keeps the one handler per server code.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Services/Net/INetApi.h"

namespace TestSupport {

// Not final, so a test can derive from it and override just the calls it cares about.
class FakeNetApi : public INetApi {
public:
    struct SentRequest {
        ZuzezNet::ClientMessageCode code;
        // The serialized form, taken when the request is made. A test compares or parses bytes,
        // not the original object.
        ZuzezNet::Bytes payload;
    };

    std::vector<SentRequest> requests;
    // Filled by SubscribeOn and read by Receive. No entry is removed here, so a handler must not
    // outlive what it captures if messages still arrive.
    std::map<ZuzezNet::ServerMessageCode, MessageHandler> subscribers;
    // Handed out as the server client's HTTP client; none by default.
    std::shared_ptr<Services::Net::IHttpClient> httpClient;

    // Feeds a server message to the handler of its code, as the server client's dispatch does.
    void Receive(ZuzezNet::ServerMessageCode code, const ZuzezNet::AbstractData& data) {
        auto it = subscribers.find(code);
        // Throwing makes a test fail visibly when the code under test did not subscribe, where
        // ignoring the message would hide it.
        if (it == subscribers.end()) throw System::InvalidOperationException("no handler");
        // The data is serialized again and wrapped in a Message, so the handler has to parse it
        // just as it would parse bytes from a server.
        it->second(ZuzezNet::Message(static_cast<std::uint16_t>(code), data.GetBytes()));
    }

    // Reports a connection from the start, so callers that check first go on to send.
    bool Connected() const override { return true; }
    std::shared_ptr<SetNewEmailMethod> SetNewEmail() const override { return nullptr; }
    std::shared_ptr<Services::Net::IHttpClient> HttpClient() const override { return httpClient; }
    std::shared_ptr<::Net::Sockets::IWebSocket> WebSocket() const override { return nullptr; }

    // PlayerData, LoginSuccess and MyUserData share `playerInfo`. Raising it for one purpose
    // notifies the subscribers of all three.
    Event<const ZuzezNet::PlayerInfoData&>& PlayerData() override { return playerInfo; }
    // One event serves the player count and both wait times, so a subscriber to any of the three
    // receives each number raised.
    Event<std::int32_t>& OnlinePlayersCount() override { return integer; }
    Event<std::int32_t>& AverageAwaitTime() override { return integer; }
    Event<std::int32_t>& AwaitTimeBeforeFakeGame() override { return integer; }
    // `intData` is shared by the two lobby events and the two ad reward events.
    Event<const ZuzezNet::IntData&>& PlayerAddedToLobby() override { return intData; }
    Event<const ZuzezNet::IntData&>& PlayerRemovedFromLobby() override { return intData; }
    Event<const ZuzezNet::GrantedJWTSuccessData&>& GrantedJWTSuccess() override { return granted; }
    Event<ZuzezNet::LoginResult>& GrantedJWTException() override { return loginResult; }
    Event<const Snapshot&>& DrawGame() override { return snapshot; }
    Event<const ZuzezNet::PlayerInfoData&>& LoginSuccess() override { return playerInfo; }
    // The failed login, connect and disconnect events are one object. A test that needs to tell
    // them apart must override the accessors.
    Event<>& LoginFailed() override { return none; }
    Event<>& ConnectionToServer() override { return none; }
    Event<>& DisconnectedFromServer() override { return none; }
    Event<const ZuzezNet::IntData&>& AdRewardSize() override { return intData; }
    Event<const ZuzezNet::IntData&>& AdRewarded() override { return intData; }
    Event<const ZuzezNet::SayData&>& PlayerSay() override { return say; }
    Event<const ZuzezNet::Data::WinPlayerData&>& PlayerWinInTable() override { return win; }
    Event<const ZuzezNet::Data::StartTimerForPlayerData&>& StartTimerForPlayer() override { return startTimer; }
    Event<const ZuzezNet::StopTimerForPlayerData&>& StopTimerForPlayer() override { return stopTimer; }
    Event<const ZuzezNet::PlayerInfoData&>& MyUserData() override { return playerInfo; }
    Event<ZuzezNet::MultiplayerModes>& AvailableModes() override { return modes; }
    Event<const std::vector<std::int32_t>&>& AvailableBets() override { return bets; }

    void Exit() override {}
    void AuthByJwt(const std::string&) override {}
    void RequestJWTAsGuest(const std::string&) override {}
    void RequestJWTAsLogined(std::int32_t, const std::string&) override {}
    void RequestGame(const std::int32_t&, const bool&, const bool&, const std::int32_t&) override {}
    // The exception is carried by the task, so it reaches the caller on awaiting and not at the
    // call itself.
    Platform::Tasks::Task<ZuzezNet::PlayerInfoData> UserData(std::int32_t) override {
        return Platform::Tasks::Task<ZuzezNet::PlayerInfoData>::FromException(
            std::make_exception_ptr(System::NotImplementedException()));
    }
    void RequestUserData() override {}
    void Say(std::uint8_t) override {}
    // Completes at once without raising OnlinePlayersCount; a test that needs a number raises it
    // itself.
    Platform::Tasks::Task<void> RequestCountOfOnlinePlayers() override {
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    void RequestAverageAwaitTime() override {}
    void RequestFakeTime() override {}
    void DefendByCard(const ZuzezNet::ThrowCardData&) override {}
    void AttackByCard(const ZuzezNet::CardData&) override {}
    void TranslateByCard(const ZuzezNet::CardData&) override {}
    void TryPassTurn() override {}
    void LeaveRoom() override {}
    void MakeReport(std::int32_t) override {}
    void RequestAdReward() override {}
    void RequestAdRewardSize() override {}
    void RequestDrawGame() override {}

    Platform::Tasks::Task<void> Request(ZuzezNet::ClientMessageCode code,
                                        std::shared_ptr<const ZuzezNet::AbstractData> data) override {
        // `data` must not be null. Its bytes are taken here, so later changes to the object do not
        // alter the record.
        requests.push_back({code, data->GetBytes()});
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    void SubscribeOn(ZuzezNet::ServerMessageCode code, MessageHandler handler) override {
        // emplace leaves an existing entry untouched and reports false, so a second subscription
        // throws and the first handler stays in place.
        if (!subscribers.emplace(code, std::move(handler)).second)
            throw System::InvalidOperationException("Already subscribed on " + System::ToString(code));
    }

    // The handle a context holds: it reads as destroyed once this object is.
    Platform::Ref<INetApi> Handle() { return life.Of<INetApi>(this); }

private:
    Platform::OwnLife life;
    Event<const ZuzezNet::PlayerInfoData&> playerInfo;
    Event<std::int32_t> integer;
    Event<const ZuzezNet::IntData&> intData;
    Event<const ZuzezNet::GrantedJWTSuccessData&> granted;
    Event<ZuzezNet::LoginResult> loginResult;
    Event<const Snapshot&> snapshot;
    Event<> none;
    Event<const ZuzezNet::SayData&> say;
    Event<const ZuzezNet::Data::WinPlayerData&> win;
    Event<const ZuzezNet::Data::StartTimerForPlayerData&> startTimer;
    Event<const ZuzezNet::StopTimerForPlayerData&> stopTimer;
    Event<ZuzezNet::MultiplayerModes> modes;
    Event<const std::vector<std::int32_t>&> bets;
};

} // namespace TestSupport
