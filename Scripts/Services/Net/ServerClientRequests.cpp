// Requests to the game server (fire and forget, retried while the connection is connecting or open) and
// the HTTP API queries.
#include <fmt/format.h>

#include <optional>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Services/Net/Parsing/JsonReader.h"
#include "Scripts/Services/Net/PathJoin.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "ZuzezNet/EmptyData.h"
#include "ZuzezNet/RequestGameData.h"

namespace Services::Net {

using DataDrivenDevelopment::Framework::Data::DataExtensions;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;
using ZuzezNet::ClientMessageCode;

namespace {

constexpr double RetryDelay = 0.002;
// How long a count query waits for Start to make the HTTP client, as the query can be called
// earlier.
constexpr double HttpClientWait = 10.0;
// Real seconds an online-count answer may take in all: a trickling answer is cut off here.
constexpr double OnlineCountTimeLimit = 10.0;

// Builds the record as const behind a shared pointer, so each retry in SendRequest can send the
// same object with no copy of the data and no change to it in between.
template <class T, class... Args>
std::shared_ptr<const ZuzezNet::AbstractData> Record(Args&&... args) {
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

std::shared_ptr<const ZuzezNet::AbstractData> Empty() { return Record<ZuzezNet::EmptyData>(); }

} // namespace

// Detaches the task, so the caller gets neither a result nor an error back.
void ServerClient::Send(ClientMessageCode code, std::shared_ptr<const ZuzezNet::AbstractData> data) {
    Request(code, std::move(data)).Detach();
}

void ServerClient::Exit() { Send(ClientMessageCode::LeaveGame, Empty()); }
void ServerClient::AuthByJwt(const std::string& encodedToken) {
    Send(ClientMessageCode::AuthByJWT, Record<ZuzezNet::StringData>(encodedToken));
}
void ServerClient::RequestJWTAsGuest(const std::string& password) {
    Send(ClientMessageCode::RequestJWTAsGuest, Record<ZuzezNet::StringData>(password));
}
// The id travels as decimal text: 42 is sent as "42".
void ServerClient::RequestJWTAsLogined(std::int32_t id, const std::string& password) {
    Send(ClientMessageCode::RequestJWTAsLogined, Record<ZuzezNet::UserLoginData>(std::to_string(id), password));
}
void ServerClient::RequestGame(const std::int32_t& playerCount, const bool& transferability, const bool& attackOne,
                               const std::int32_t& bet) {
    // Only the low byte of playerCount is sent: 4 stays 4, but 258 becomes 2 and -1 becomes 255.
    Send(ClientMessageCode::RequestGame,
         Record<ZuzezNet::RequestGameData>(static_cast<std::uint8_t>(playerCount & 0xFF), transferability, attackOne,
                                           bet));
}
// The first value of the record is fixed at 0; only the code comes from the caller.
void ServerClient::Say(std::uint8_t code) { Send(ClientMessageCode::Say, Record<ZuzezNet::SayData>(0, code)); }
void ServerClient::RequestAverageAwaitTime() { Send(ClientMessageCode::RequestAverageAwaitTime, Empty()); }
void ServerClient::RequestFakeTime() { Send(ClientMessageCode::RequestAwaitTimeBeforeFakeGame, Empty()); }
// Copies the argument, as the send can still be running, or be repeated, after the caller's
// reference has ended. The next two methods do the same.
void ServerClient::DefendByCard(const ZuzezNet::ThrowCardData& throwCardData) {
    Send(ClientMessageCode::DefendByCard, Record<ZuzezNet::ThrowCardData>(throwCardData));
}
void ServerClient::AttackByCard(const ZuzezNet::CardData& cardData) {
    Send(ClientMessageCode::AttackByCard, Record<ZuzezNet::CardData>(cardData));
}
void ServerClient::TranslateByCard(const ZuzezNet::CardData& cardData) {
    Send(ClientMessageCode::TranslateByCard, Record<ZuzezNet::CardData>(cardData));
}
void ServerClient::TryPassTurn() { Send(ClientMessageCode::PassTurn, Empty()); }
// Sends CancelRequestGame, a different message from the LeaveGame of Exit.
void ServerClient::LeaveRoom() { Send(ClientMessageCode::CancelRequestGame, Empty()); }
void ServerClient::MakeReport(std::int32_t reportToId) {
    Send(ClientMessageCode::Report, Record<ZuzezNet::IntData>(reportToId));
}
void ServerClient::RequestAdReward() { Send(ClientMessageCode::RequestAdReward, Empty()); }
// The pointer is built from an empty owner plus an address, so it never deletes the record. That
// would not do for a record with a shorter life, which a retry could outlast.
void ServerClient::RequestDrawGame() {
    // The shared record lives for the whole program.
    Send(ClientMessageCode::RequestDrawGame,
         std::shared_ptr<const ZuzezNet::AbstractData>(std::shared_ptr<void>(), &ZuzezNet::EmptyData::Data));
}

Task<void> ServerClient::Request(ClientMessageCode clientMessageCode,
                                 std::shared_ptr<const ZuzezNet::AbstractData> data) {
    return SendRequest(Platform::RefOf(this), DestroyCancellationToken(), clientMessageCode, std::move(data));
}

// Sends one message and, if that throws, waits and starts a fresh Request with the same data. The
// chain ends when a send succeeds, when the socket is found not connected, or when the component
// is destroyed during the wait.
Task<void> ServerClient::SendRequest(Platform::Ref<ServerClient> self, CancellationToken token, ClientMessageCode code,
                                     std::shared_ptr<const ZuzezNet::AbstractData> data) {
    // Before the client has started there is no connection at all: the same as one that is not open.
    auto socket = self->webSocket;
    if (!socket || !socket->IsConnected()) {
        Platform::Debug::LogWarning("Can't send request, websocket is not connected");
        co_return;
    }
    bool failed = false;
    try {
        co_await socket->Send(ZuzezNet::Message::Frame(code, *DataExtensions::EnsureNotNull(data)));
    } catch (...) { failed = true; }
    // The wait cannot stand in the handler, since C++ allows no co_await inside catch.
    if (failed) {
        Platform::Debug::LogWarning(fmt::format("Retry send {0}", System::ToString(code)));
        co_await Platform::Tasks::Delay(RetryDelay, Platform::TimeBase::Game, token);
        if (!self) co_return;
        self->Request(code, data).Detach();
    }
    Platform::Debug::Log(fmt::format("ServerClient, Request {0}", System::ToString(code)));
}

std::string ServerClient::ApiUrl(std::string_view path, std::string_view tail) const {
    // Kept in a local because PathJoin is given a view into it, and the text must live until that
    // call returns. An absent address is passed on as nullopt.
    const auto base = DataExtensions::EnsureNotNull(netConfigObject)->HttpApiIp();
    return PathJoin({base ? std::optional<std::string_view>(*base) : std::nullopt, path, tail});
}

Task<void> ServerClient::RequestCountOfOnlinePlayers() {
    return QueryOnlineCount(Platform::RefOf(this), DestroyCancellationToken());
}

Task<void> ServerClient::QueryOnlineCount(Platform::Ref<ServerClient> self, CancellationToken token) {
    // One count at a time: the answer under way raises the event for this call too, and a slow server
    // does not gather a request every poll.
    if (self->onlineCountInFlight) co_return;
    self->onlineCountInFlight = true;
    // Clears the flag on every way out, including exceptions and cancellation, which a plain
    // assignment at the end would miss. It is created after the early return above, so a call that
    // is turned away does not clear the flag of the query still running.
    struct InFlight {
        Platform::Ref<ServerClient> client;
        ~InFlight() {
            if (client) client->onlineCountInFlight = false;
        }
    } const inFlight{self};
    const double start = Platform::Engine::Current().Time();
    // Also true when the component is gone or the time is up, so the wait ends in each case and
    // the checks below find out which one it was.
    auto ready = [self, start] {
        return !self || self->easyHttpClient || Platform::Engine::Current().Time() - start >= HttpClientWait;
    };
    co_await Platform::Tasks::WaitUntil(ready, token);
    if (!self) co_return;
    if (!self->easyHttpClient) throw System::TimeoutException();
    auto http = self->easyHttpClient;
    const std::string url = self->ApiUrl("OnlinePlayersCount");
    // Ends the request on either the component's destruction or the time limit. With the default
    // poll pause of 5, a server that never answers makes the poll at 5 return at once, and the
    // request ends at about 10.
    auto limit = Platform::Tasks::CancellationTokenSource::CreateLinkedTokenSource({token});
    limit.CancelAfter(OnlineCountTimeLimit);
    std::optional<Utils::Result<std::string>> answer;
    try {
        answer = co_await http->Get(url, limit.Token());
    } catch (const System::OperationCanceledException&) {
        // Both cancellations arrive as the same exception. Only that of the component's token is
        // passed on; a time-out leaves `answer` empty and is logged below.
        if (token.IsCancellationRequested()) throw;
    }
    if (!self) co_return;
    if (!answer) {
        Platform::Debug::LogWarning(fmt::format(
            "Online count: no whole answer within {0} seconds, the request is ended", OnlineCountTimeLimit));
        co_return;
    }
    const auto& result = *answer;
    if (const auto* success = result.As<Utils::Result<std::string>::Success>()) {
        auto& event = self->events().OnlinePlayersCount;
        if (!event.Empty()) event.Raise(Parsing::JsonReader::Deserialize<OnlinePlayersCountData>(success->Data).count);
    } else {
        Platform::Debug::LogException(result.As<Utils::Result<std::string>::Error>()->Exception);
    }
}

void ServerClient::RequestAdRewardSize() {
    QueryAdRewardSize(Platform::RefOf(this), DestroyCancellationToken()).Detach();
}

Task<void> ServerClient::QueryAdRewardSize(Platform::Ref<ServerClient> self, CancellationToken token) {
    // The client is required at once here, with no wait as in the count query, so call this only
    // after Start.
    auto http = DataExtensions::EnsureNotNull(self->easyHttpClient);
    const std::string url = self->ApiUrl("AdRewardAmount");
    const auto result = co_await http->Get(url, token);
    if (!self) co_return;
    if (const auto* success = result.As<Utils::Result<std::string>::Success>()) {
        Platform::Debug::Log(success->Data);
        const auto body = Parsing::JsonReader::Deserialize<AdRewardSizeData>(success->Data);
        self->events().AdRewardSize.Raise(ZuzezNet::IntData(body.amount));
    } else {
        Platform::Debug::LogException(result.As<Utils::Result<std::string>::Error>()->Exception);
    }
}

Task<std::vector<std::string>> ServerClient::SupportedVersions(CancellationToken token) {
    return QueryVersions(Platform::RefOf(this), std::move(token));
}

// Uses `self` only before the wait, so no check is needed after it. The token is the caller's;
// destruction of the component does not by itself cancel it.
Task<std::vector<std::string>> ServerClient::QueryVersions(Platform::Ref<ServerClient> self, CancellationToken token) {
    auto http = DataExtensions::EnsureNotNull(self->easyHttpClient);
    const std::string url = self->ApiUrl("SupportedVersions");
    const auto result = co_await http->Get(url, token);
    if (const auto* error = result.As<Utils::Result<std::string>::Error>()) {
        Platform::Debug::LogWarning(result.ToString());
        // Hands the stored exception to the awaiting caller unchanged, so it keeps its type.
        std::rethrow_exception(error->Exception);
    }
    Platform::Debug::Log(fmt::format("Success {0}", result.ToString()));
    co_return Parsing::JsonReader::DeserializeArray<std::string>(
        result.As<Utils::Result<std::string>::Success>()->Data);
}

Task<ZuzezNet::PlayerInfoData> ServerClient::UserData(std::int32_t id) {
    return QueryUserData(Platform::RefOf(this), DestroyCancellationToken(), id);
}

Task<ZuzezNet::PlayerInfoData> ServerClient::QueryUserData(Platform::Ref<ServerClient> self, CancellationToken token,
                                                           std::int32_t id) {
    auto http = DataExtensions::EnsureNotNull(self->easyHttpClient);
    const std::string url = self->ApiUrl("UserData", std::to_string(id));
    const auto result = co_await http->Get(url, token);
    if (const auto* error = result.As<Utils::Result<std::string>::Error>()) {
        Platform::Debug::LogWarning(fmt::format("User data {0} not loaded: {1}", id, result.ToString()));
        std::rethrow_exception(error->Exception);
    }
    Platform::Debug::Log(fmt::format("Success {0}", result.ToString()));
    auto body =
        Parsing::JsonReader::Deserialize<PlayerJsonData>(result.As<Utils::Result<std::string>::Success>()->Data);
    // Must come before Info, which copies Level into the record. With 7 wins, 7 * 0.2 gives 1.4
    // and the level becomes 1, whatever the server sent; with 5 wins the server's level stays.
    body.AdjustLevel();
    co_return body.Info();
}

void ServerClient::RequestUserData() {
    if (events().MyUserData.Empty()) return;
    // Before the first login there is no account to ask about (id 0); its data comes with the login.
    const auto* auth = context ? context->Auth() : nullptr;
    // A missing context or account does not return here; it goes on to the checks in
    // QueryOwnUserData.
    if (auth && auth->PlayerInfo().ID().Int() == 0) return;
    // The mark is taken now, before the request, so listeners added while it runs are left out of
    // the answer.
    QueryOwnUserData(Platform::RefOf(this), DestroyCancellationToken(), events().MyUserData.Mark()).Detach();
}

// The answer goes to the listeners present at the call (those of them still listening).
Task<void> ServerClient::QueryOwnUserData(Platform::Ref<ServerClient> self, CancellationToken token,
                                          std::uint64_t listeners) {
    auto* auth = DataExtensions::EnsureNotNull(DataExtensions::EnsureNotNull(self->context)->Auth());
    // The id is read before the wait, so the query stays with this account even if the login
    // changes meanwhile.
    const auto id = auth->PlayerInfo().ID().Int();
    // A failed query throws here, so the event is not raised and the listeners hear nothing.
    const auto info = co_await QueryUserData(self, token, id);
    if (!self) co_return;
    self->events().MyUserData.RaiseUpTo(listeners, info);
}

} // namespace Services::Net
