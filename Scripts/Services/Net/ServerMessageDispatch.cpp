/*
 * Turns raw server frames into typed notifications. HandleMessage moves a frame onto the
 * main-thread queue, Dispatch splits it into code and payload, and Handle picks the receiver: a
 * registered handler first, otherwise an event chosen by the code. Decoding errors, unknown codes
 * and throwing listeners all travel up as exceptions to the one catch in Dispatch, so the steps
 * below it do no catching of their own. Nothing here stores a message for later, so handlers,
 * listeners and the e-mail target have to be in place before their message is dispatched.
 */
#include "Scripts/Services/Net/ServerMessageDispatch.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Log/Debug.h"
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"
#include "Scripts/Services/Net/Parsing/JsonReader.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "ZuzezNet/GrantTokenData.h"

namespace Services::Net {

using ZuzezNet::ServerMessageCode;

namespace {

// A record read from the payload's first byte.
template <class T>
T Read(const ZuzezNet::Message& message) {
    // Offset 0 is the first payload byte, not the first frame byte: Dispatch has already cut off
    // the two code bytes.
    std::int64_t offset = 0;
    return T(ZuzezNet::ByteSpan(message.Data()), offset);
}

// Raised with the record, which is read only when someone listens.
template <class T, class Event>
void RaiseIfHeard(const Event& event, const ZuzezNet::Message& message) {
    // Skipping the read also means that a malformed payload goes unnoticed while nobody listens.
    if (!event.Empty()) event.Raise(Read<T>(message));
}

} // namespace

void ServerMessageDispatch::HandleMessage(ZuzezNet::Bytes data) {
    // The job holds only a weak reference, so a queued frame does not prolong this object's life.
    // The object has to be owned by a shared_ptr: without one weak_from_this is empty and the job
    // would drop its frame.
    MainThreadDispatcher::AddJob([self = weak_from_this(), data = std::move(data)] {
        if (auto alive = self.lock()) alive->Dispatch(data);
    });
}

void ServerMessageDispatch::SubscribeOn(ServerMessageCode serverMessageCode, INetApi::MessageHandler handler) {
    // Checked by hand because map::emplace would silently ignore a duplicate and the caller would
    // never learn that its handler was not taken.
    if (subscribers.contains(serverMessageCode))
        throw System::InvalidOperationException(
            fmt::format("Already subscribed on {0}", System::ToString(serverMessageCode)));
    subscribers.emplace(serverMessageCode, std::move(handler));
}

void ServerMessageDispatch::Dispatch(const ZuzezNet::Bytes& data) {
    try {
        const ZuzezNet::ByteSpan bytes(data);
        // The first two bytes are the code and the rest is the payload: a 6-byte frame yields a
        // code from bytes 0 and 1 and a 4-byte payload starting at byte 2.
        const std::uint16_t code = ZuzezNet::Wire::ReadUInt16(bytes, 0);
        const auto payload = ZuzezNet::Wire::From(bytes, 2);
        // The payload is copied, so the message owns its bytes instead of pointing into the frame.
        const ZuzezNet::Message message(code, ZuzezNet::Bytes(payload.begin(), payload.end()));
        // Logged before handling, so the code of a message that then fails is already in the log
        // above its error.
        Platform::Debug::Log(
            fmt::format("ServerClient, Response {0}", System::ToString(static_cast<ServerMessageCode>(code))));
        Handle(message);
    } catch (...) {
        // The original exception is kept as the inner one, so the log entry still carries the
        // actual cause.
        Platform::Debug::LogException(
            std::make_exception_ptr(System::Exception("Error on message", std::current_exception())));
    }
}

void ServerMessageDispatch::Handle(const ZuzezNet::Message& message) {
    const auto code = static_cast<ServerMessageCode>(message.Code());
    // A registered handler replaces the built-in treatment: the event for that code is not raised.
    // It also makes codes usable that the switch below does not know.
    if (auto it = subscribers.find(code); it != subscribers.end()) {
        // Held by copy: the handler may register another code while it runs.
        const auto handler = it->second;
        handler(message);
        return;
    }
    auto& e = events;
    switch (code) {
    case ServerMessageCode::AverageAwaitTime:
        // Listeners get the bare number, not the record, which is why RaiseIfHeard does not fit
        // here.
        if (!e.AverageAwaitTime.Empty()) e.AverageAwaitTime.Raise(Read<ZuzezNet::IntData>(message).Int());
        return;
    case ServerMessageCode::AwaitTimeBeforeFakeGame:
        if (!e.AwaitTimeBeforeFakeGame.Empty()) e.AwaitTimeBeforeFakeGame.Raise(Read<ZuzezNet::IntData>(message).Int());
        return;
    case ServerMessageCode::PlayerAddedToLobby: {
        // Decoded even when nobody listens, because the log line needs the value.
        const auto data = Read<ZuzezNet::IntData>(message);
        Platform::Debug::Log(fmt::format("Player added {0}", data.Int()));
        e.PlayerAddedToLobby.Raise(data);
        return;
    }
    case ServerMessageCode::PlayerRemovedFromLobby: {
        const auto data = Read<ZuzezNet::IntData>(message);
        Platform::Debug::Log(fmt::format("Player leaved {0}", data.Int()));
        e.PlayerRemovedFromLobby.Raise(data);
        return;
    }
    case ServerMessageCode::GrantedJWTSuccess: {
        // The token itself never reaches the log.
        const auto data = Read<ZuzezNet::GrantedJWTSuccessData>(message);
        Platform::Debug::Log(fmt::format("Token granted for account {0}", data.Id().Int()));
        e.GrantedJWTSuccess.Raise(data);
        return;
    }
    case ServerMessageCode::GrantedJWTException: {
        // Only the login result is passed on to listeners; the rest of the record ends here.
        const auto result = Read<ZuzezNet::GrantTokenData>(message).LoginResult();
        Platform::Debug::LogError(fmt::format("Token granted Exception: {0}", System::ToString(result)));
        e.GrantedJWTException.Raise(result);
        return;
    }
    case ServerMessageCode::LoginSuccess: {
        const auto data = Read<ZuzezNet::PlayerInfoData>(message);
        Platform::Debug::Log(
            fmt::format("Login success {0} {1} {2}", data.Name().String(), data.Level().Int(), data.Balance().Int()));
        e.LoginSuccess.Raise(data);
        return;
    }
    case ServerMessageCode::LoginFailed:
        // The payload is not looked at, so whatever it holds cannot make this case fail.
        e.LoginFailed.Raise();
        return;
    case ServerMessageCode::DrawGame: {
        const auto text = Read<ZuzezNet::StringData>(message);
        // The record is only an envelope for JSON text, which is parsed into a response object and
        // then converted to game data. Listeners share that single const instance, so none of them
        // can alter it for the others through this pointer.
        const auto response = Parsing::JsonReader::Deserialize<Parsing::GameplayDataJsonResponse>(text.String());
        e.DrawGame.Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(response.ToData()));
        return;
    }
    case ServerMessageCode::PlayerSay:
        RaiseIfHeard<ZuzezNet::SayData>(e.PlayerSay, message);
        return;
    case ServerMessageCode::PlayerWonInTable:
        e.PlayerWinInTable.Raise(Read<ZuzezNet::Data::WinPlayerData>(message));
        return;
    case ServerMessageCode::SetNewEmailResult: {
        const auto result = Read<ZuzezNet::SetNewEmailResultData>(message).SetResult();
        // This reply goes to the target given to SetNewEmailTarget instead of an event, so the
        // target must be set before an e-mail change is requested.
        DataDrivenDevelopment::Framework::Data::DataExtensions::EnsureNotNull(setNewEmail)->Set(result);
        return;
    }
    case ServerMessageCode::StartTimerForPlayer:
        RaiseIfHeard<ZuzezNet::Data::StartTimerForPlayerData>(e.StartTimerForPlayer, message);
        return;
    case ServerMessageCode::StopTimerForPlayer:
        RaiseIfHeard<ZuzezNet::StopTimerForPlayerData>(e.StopTimerForPlayer, message);
        return;
    case ServerMessageCode::AvailableMultiplayerModes: {
        const auto value = Read<ZuzezNet::IntData>(message).Int();
        Platform::Debug::Log(fmt::format("Get available modes: {0}", value));
        // The modes travel as a plain integer and become the enum only here, after the number
        // itself has been logged.
        e.AvailableModes.Raise(static_cast<ZuzezNet::MultiplayerModes>(value));
        return;
    }
    case ServerMessageCode::AdRewarded:
        // Unlike the await-time cases, this one raises the whole record, so listeners unwrap the
        // number themselves.
        e.AdRewarded.Raise(Read<ZuzezNet::IntData>(message));
        return;
    case ServerMessageCode::AvailableBetsList: {
        const auto text = Read<ZuzezNet::StringData>(message);
        // The list also travels as JSON text inside a string record: the text [10,20] reaches
        // listeners as the numbers 10 and 20.
        e.AvailableBets.Raise(Parsing::JsonReader::DeserializeArray<std::int32_t>(text.String()));
        return;
    }
    case ServerMessageCode::InvalidMessage:
        Platform::Debug::LogWarning("Invalid message was sent");
        return;
    default:
        // A code with neither a handler nor a case ends up in the catch of Dispatch: it is logged,
        // and later messages are still handled.
        throw System::ArgumentOutOfRangeException();
    }
}

} // namespace Services::Net
