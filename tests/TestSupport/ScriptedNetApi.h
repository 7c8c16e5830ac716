/*
 * Stands in for the server connection with nothing behind it: commands end up as text in `calls`,
 * and what the server would send is raised by the test. The event getters hand out the members of
 * `events`, so a screen that subscribes through the interface hears what the test raises there.
 * User data takes another path: a query is logged by id, then answered from `users` or parked in
 * `open` until AnswerUserData or FailUserData completes it. Requests that return a plain task
 * complete at once.
 */
#pragma once
// A server client for the screens: every request is written down as a line ("RequestGame 3 True False 100"),
// every event has a handler list of its own (raise them through `events`), user-data queries wait until the
// test answers them (or are answered at once from `users`).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Services/Net/NetApiEvents.h"

namespace TestSupport {

class ScriptedNetApi final : public INetApi {
public:
    Services::Net::NetApiEvents events;
    // Only what Connected() reports. Changing it raises no event, so a test that plays a lost
    // connection also raises DisconnectedFromServer itself.
    bool connected = true;
    // User-data queries and SubscribeOn leave no line here.
    std::vector<std::string> calls;
    // Answered at once when present.
    std::map<std::int32_t, ZuzezNet::PlayerInfoData> users;
    // Every user-data query by id, in order.
    std::vector<std::int32_t> userDataQueries;

    // Runs on every request as it is written down.
    std::function<void(const std::string&)> onCall;

    // Answers the open queries of `id`.
    void AnswerUserData(const ZuzezNet::PlayerInfoData& data) {
        // The id comes from the answer itself. With no query open for it nothing happens, and the
        // data is not kept for later; put it in `users` for that.
        auto it = open.find(data.ID().Int());
        if (it == open.end()) return;
        // The list is taken out of the map before any result is set. Code resumed by a result may
        // query the same id again, and that query then opens a new list instead of growing the one
        // being walked.
        auto waiting = std::move(it->second);
        open.erase(it);
        for (auto& source : waiting)
            source.TrySetResult(data);
    }
    // Fails every open query of the id with an InvalidOperationException, taking the list out
    // first as AnswerUserData does. An id with no open query is ignored.
    void FailUserData(std::int32_t id) {
        auto it = open.find(id);
        if (it == open.end()) return;
        auto waiting = std::move(it->second);
        open.erase(it);
        for (auto& source : waiting)
            source.TrySetException(std::make_exception_ptr(System::InvalidOperationException("no answer")));
    }
    // Counts queries, not ids: two waiting for id 7 and one for id 9 make 3.
    std::size_t OpenUserDataQueries() const {
        std::size_t n = 0;
        for (auto& [id, list] : open)
            n += list.size();
        return n;
    }
    // Compares whole lines, arguments included: "RequestGame" does not count "RequestGame 3 True
    // False 100".
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    bool Connected() const override { return connected; }
    // These three have nothing to offer and return null, so code under test that reaches for them
    // must cope with that.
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

    void Exit() override { Record("Exit"); }
    // The tokens and ids given to the three authentication requests are left out of the line, so a
    // test can count these calls but not check their arguments.
    void AuthByJwt(const std::string&) override { Record("AuthByJwt"); }
    void RequestJWTAsGuest(const std::string&) override { Record("RequestJWTAsGuest"); }
    void RequestJWTAsLogined(std::int32_t, const std::string&) override { Record("RequestJWTAsLogined"); }
    void RequestGame(const std::int32_t& playerCount, const bool& transferability, const bool& attackOne,
                     const std::int32_t& bet) override {
        // The order is player count, transferability, attackOne, bet. Tests compare the whole
        // text, so a change of order or spacing breaks their expectations.
        Record("RequestGame " + std::to_string(playerCount) + " " + System::ToString(transferability) + " " +
               System::ToString(attackOne) + " " + std::to_string(bet));
    }
    // Logged in userDataQueries rather than through Record, so onCall does not run. An entry in
    // `users` gives a finished task; otherwise each call waits on a source of its own, even for an
    // id already being asked for. An answer is not remembered, so a later query for that id waits
    // again.
    Platform::Tasks::Task<ZuzezNet::PlayerInfoData> UserData(std::int32_t id) override {
        userDataQueries.push_back(id);
        if (auto it = users.find(id); it != users.end())
            return Platform::Tasks::Task<ZuzezNet::PlayerInfoData>::FromResult(it->second);
        // The reference holds only until the id's vector grows, so the task is taken from it right
        // away.
        auto& source = open[id].emplace_back();
        return source.GetTask();
    }
    void RequestUserData() override { Record("RequestUserData"); }
    void Say(std::uint8_t code) override { Record("Say " + std::to_string(code)); }
    Platform::Tasks::Task<void> RequestCountOfOnlinePlayers() override {
        Record("RequestCountOfOnlinePlayers");
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    void RequestAverageAwaitTime() override { Record("RequestAverageAwaitTime"); }
    void RequestFakeTime() override { Record("RequestFakeTime"); }
    void DefendByCard(const ZuzezNet::ThrowCardData&) override { Record("DefendByCard"); }
    void AttackByCard(const ZuzezNet::CardData&) override { Record("AttackByCard"); }
    void TranslateByCard(const ZuzezNet::CardData&) override { Record("TranslateByCard"); }
    void TryPassTurn() override { Record("TryPassTurn"); }
    void LeaveRoom() override { Record("LeaveRoom"); }
    void MakeReport(std::int32_t id) override { Record("MakeReport " + std::to_string(id)); }
    void RequestAdReward() override { Record("RequestAdReward"); }
    void RequestAdRewardSize() override { Record("RequestAdRewardSize"); }
    void RequestDrawGame() override { Record("RequestDrawGame"); }
    // Only the code is written down; the message's data is ignored.
    Platform::Tasks::Task<void> Request(ZuzezNet::ClientMessageCode code,
                                        std::shared_ptr<const ZuzezNet::AbstractData>) override {
        Record("Request " + System::ToString(code));
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    void SubscribeOn(ZuzezNet::ServerMessageCode code, MessageHandler handler) override {
        // One handler per code: emplace leaves the first in place and reports the duplicate, which
        // throws.
        if (!handlers.emplace(code, std::move(handler)).second)
            throw System::InvalidOperationException("Already subscribed on " + System::ToString(code));
    }

    // The handle a context holds: it reads as destroyed once this object is.
    Platform::Ref<INetApi> Handle() { return life.Of<INetApi>(this); }

private:
    Platform::OwnLife life;
    // The line is stored before onCall runs, so the callback already finds it in `calls`. The
    // string it gets is the stored element itself, valid until `calls` grows; a callback that
    // makes further requests should copy it first.
    void Record(std::string call) {
        calls.push_back(std::move(call));
        if (onCall) onCall(calls.back());
    }

    // An id is present only while a query for it waits: the first query creates its list, and an
    // answer or a failure removes the whole list.
    std::map<std::int32_t, std::vector<Platform::Tasks::TaskCompletionSource<ZuzezNet::PlayerInfoData>>> open;
    std::map<ZuzezNet::ServerMessageCode, MessageHandler> handlers;
};

} // namespace TestSupport
