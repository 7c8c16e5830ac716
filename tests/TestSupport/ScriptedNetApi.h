#pragma once
// A server client for the screens: every request is written down as a line ("RequestGame 3 True False 100"),
// every event has a handler list of its own (raise them through `events`), user-data queries wait until the
// test answers them (or are answered at once from `users`).
#include <map>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"
#include "Scripts/Services/Net/NetApiEvents.h"

namespace TestSupport {

class ScriptedNetApi final : public INetApi {
public:
    Services::Net::NetApiEvents events;
    bool connected = true;
    std::vector<std::string> calls;
    // Answered at once when present.
    std::map<std::int32_t, ZuzezNet::PlayerInfoData> users;
    // Every user-data query by id, in order.
    std::vector<std::int32_t> userDataQueries;

    // Answers the open queries of `id`.
    void AnswerUserData(const ZuzezNet::PlayerInfoData& data) {
        auto it = open.find(data.ID().Int());
        if (it == open.end()) return;
        auto waiting = std::move(it->second);
        open.erase(it);
        for (auto& source : waiting)
            source.TrySetResult(data);
    }
    void FailUserData(std::int32_t id) {
        auto it = open.find(id);
        if (it == open.end()) return;
        auto waiting = std::move(it->second);
        open.erase(it);
        for (auto& source : waiting)
            source.TrySetException(std::make_exception_ptr(System::InvalidOperationException("no answer")));
    }
    std::size_t OpenUserDataQueries() const {
        std::size_t n = 0;
        for (auto& [id, list] : open)
            n += list.size();
        return n;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    bool Connected() const override { return connected; }
    std::shared_ptr<SetNewEmailMethod> SetNewEmail() const override { return nullptr; }
    std::shared_ptr<Services::Net::IHttpClient> HttpClient() const override { return nullptr; }
    std::shared_ptr<::Net::Sockets::IWebSocket> WebSocket() const override { return nullptr; }

    Event<const ZuzezNet::PlayerInfoData&>& PlayerData() override { return events.PlayerData; }
    Event<std::int32_t>& OnlinePlayersCount() override { return events.OnlinePlayersCount; }
    Event<std::int32_t>& AverageAwaitTime() override { return events.AverageAwaitTime; }
    Event<std::int32_t>& AwaitTimeBeforeFakeGame() override { return events.AwaitTimeBeforeFakeGame; }
    Event<const ZuzezNet::IntData&>& PlayerAddedToLobby() override { return events.PlayerAddedToLobby; }
    Event<const ZuzezNet::IntData&>& PlayerRemovedFromLobby() override { return events.PlayerRemovedFromLobby; }
    Event<const ZuzezNet::GrantedJWTSuccessData&>& GrantedJWTSuccess() override { return events.GrantedJWTSuccess; }
    Event<ZuzezNet::LoginResult>& GrantedJWTException() override { return events.GrantedJWTException; }
    Event<const Snapshot&>& DrawGame() override { return events.DrawGame; }
    Event<const ZuzezNet::PlayerInfoData&>& LoginSuccess() override { return events.LoginSuccess; }
    Event<>& LoginFailed() override { return events.LoginFailed; }
    Event<>& ConnectionToServer() override { return events.ConnectionToServer; }
    Event<>& DisconnectedFromServer() override { return events.DisconnectedFromServer; }
    Event<const ZuzezNet::IntData&>& AdRewardSize() override { return events.AdRewardSize; }
    Event<const ZuzezNet::IntData&>& AdRewarded() override { return events.AdRewarded; }
    Event<const ZuzezNet::SayData&>& PlayerSay() override { return events.PlayerSay; }
    Event<const ZuzezNet::Data::WinPlayerData&>& PlayerWinInTable() override { return events.PlayerWinInTable; }
    Event<const ZuzezNet::Data::StartTimerForPlayerData&>& StartTimerForPlayer() override {
        return events.StartTimerForPlayer;
    }
    Event<const ZuzezNet::StopTimerForPlayerData&>& StopTimerForPlayer() override { return events.StopTimerForPlayer; }
    Event<const ZuzezNet::PlayerInfoData&>& MyUserData() override { return events.MyUserData; }
    Event<ZuzezNet::MultiplayerModes>& AvailableModes() override { return events.AvailableModes; }
    Event<const std::vector<std::int32_t>&>& AvailableBets() override { return events.AvailableBets; }

    void Exit() override { calls.push_back("Exit"); }
    void AuthByJwt(const std::string&) override { calls.push_back("AuthByJwt"); }
    void RequestJWTAsGuest(const std::string&) override { calls.push_back("RequestJWTAsGuest"); }
    void RequestJWTAsLogined(std::int32_t, const std::string&) override { calls.push_back("RequestJWTAsLogined"); }
    void RequestGame(const std::int32_t& playerCount, const bool& transferability, const bool& attackOne,
                     const std::int32_t& bet) override {
        calls.push_back("RequestGame " + std::to_string(playerCount) + " " + System::ToString(transferability) + " " +
                        System::ToString(attackOne) + " " + std::to_string(bet));
    }
    Platform::Tasks::Task<ZuzezNet::PlayerInfoData> UserData(std::int32_t id) override {
        userDataQueries.push_back(id);
        if (auto it = users.find(id); it != users.end())
            return Platform::Tasks::Task<ZuzezNet::PlayerInfoData>::FromResult(it->second);
        auto& source = open[id].emplace_back();
        return source.GetTask();
    }
    void RequestUserData() override { calls.push_back("RequestUserData"); }
    void Say(std::uint8_t code) override { calls.push_back("Say " + std::to_string(code)); }
    Platform::Tasks::Task<void> RequestCountOfOnlinePlayers() override {
        calls.push_back("RequestCountOfOnlinePlayers");
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    void RequestAverageAwaitTime() override { calls.push_back("RequestAverageAwaitTime"); }
    void RequestFakeTime() override { calls.push_back("RequestFakeTime"); }
    void DefendByCard(const ZuzezNet::ThrowCardData&) override { calls.push_back("DefendByCard"); }
    void AttackByCard(const ZuzezNet::CardData&) override { calls.push_back("AttackByCard"); }
    void TranslateByCard(const ZuzezNet::CardData&) override { calls.push_back("TranslateByCard"); }
    void TryPassTurn() override { calls.push_back("TryPassTurn"); }
    void LeaveRoom() override { calls.push_back("LeaveRoom"); }
    void MakeReport(std::int32_t id) override { calls.push_back("MakeReport " + std::to_string(id)); }
    void RequestAdReward() override { calls.push_back("RequestAdReward"); }
    void RequestAdRewardSize() override { calls.push_back("RequestAdRewardSize"); }
    void RequestDrawGame() override { calls.push_back("RequestDrawGame"); }
    Platform::Tasks::Task<void> Request(ZuzezNet::ClientMessageCode code,
                                        std::shared_ptr<const ZuzezNet::AbstractData>) override {
        calls.push_back("Request " + System::ToString(code));
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    void SubscribeOn(ZuzezNet::ServerMessageCode code, MessageHandler handler) override {
        if (!handlers.emplace(code, std::move(handler)).second)
            throw System::InvalidOperationException("Already subscribed on " + System::ToString(code));
    }

private:
    std::map<std::int32_t, std::vector<Platform::Tasks::TaskCompletionSource<ZuzezNet::PlayerInfoData>>> open;
    std::map<ZuzezNet::ServerMessageCode, MessageHandler> handlers;
};

} // namespace TestSupport
