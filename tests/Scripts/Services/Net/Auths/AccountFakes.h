/*
 * Takes the server's place for the account service: login and e-mail requests end up as Sent
 * entries in one ordered list, and the test answers by raising the matching event. AccountNetApi
 * owns the socket and the socket points back to it, so both work on a single connected flag.
 * Connect and Disconnect change that flag but raise no event; a test calls Open to report the
 * connection. The socket methods that use the flag are defined at the end, where AccountNetApi is
 * a complete type.
 */
#pragma once
// A server client and a connection for the account service's tests: every login step is recorded, every
// server message is raised by the test.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Scripts/Services/Net/NetApiEvents.h"
#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "Scripts/Services/Net/Sockets/IWebSocket.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/Net/FakeTransport.h"
#include "ZuzezNet/CredentialsData.h"

namespace TestSupport {

// What the account service asked of the server client, in order. Secrets are kept here only to check them.
struct Sent {
    // first and second hold the arguments in call order and stay empty where there are fewer.
    // RequestJWTAsLogined with id 7, for example, stores "7" in first and the password in second.
    std::string op;
    std::string first;
    std::string second;
    bool operator==(const Sent&) const = default;
};

// Must stay in the namespace of Sent: gtest finds it by argument-dependent lookup and uses it to
// print entries when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << s.op << "(" << s.first << ", " << s.second << ")";
}

class AccountNetApi;

// The auto-reconnecting connection as the account service sees it: Connect completes only when the
// connection it opened has ended.
class AccountSocket final : public ::Net::Sockets::IWebSocket {
public:
    // The pointer does not own the api, so the api must outlive every use of the socket, including
    // uses through shared copies handed out by WebSocket().
    explicit AccountSocket(AccountNetApi& api) : api(&api) {}

    System::Event<void(const Bytes&)>& Received() override { return received; }
    StateProperty& CurrentWebSocketState() override { return state; }
    bool IsConnected() const override;
    Platform::Tasks::Task<void> Connect(std::string url) override;
    Platform::Tasks::Task<void> Send(Bytes) override { return Platform::Tasks::Task<void>::CompletedTask(); }
    Platform::Tasks::Task<void> Disconnect() override;
    void Dispose() override {}

    // The connection that Connect began has ended.
    void End();

    // Connects and disconnects in the order they were asked for; a connect entry is "Connect "
    // followed by the URL.
    std::vector<std::string> calls;

private:
    AccountNetApi* api;
    System::Event<void(const Bytes&)> received;
    // Nothing in this class moves the state on from Await; IsConnected reads the api's flag
    // instead.
    Platform::Reactive::ReactiveProperty<::Net::Sockets::WebSocketState> state{::Net::Sockets::WebSocketState::Await};
    // Empty until the first Connect, then the source behind the task that the newest Connect
    // returned.
    std::optional<Platform::Tasks::TaskCompletionSource<void>> connection;
};

class AccountNetApi final : public FakeNetApi {
public:
    using SetNewEmailNetMethod =
        Services::Net::NetMethods::MessageNetMethod<ZuzezNet::SetNewEmailResult, ZuzezNet::ChangeEmailData>;

    Services::Net::NetApiEvents events;
    bool connected = false;
    std::vector<Sent> sent;
    // Passing *this during construction works because the socket's constructor only stores the
    // address.
    std::shared_ptr<AccountSocket> socket = std::make_shared<AccountSocket>(*this);
    // The callback captures this, so the method must not be invoked after the api is gone. Its
    // cast is unchecked and relies on the method's data type being ChangeEmailData.
    std::shared_ptr<SetNewEmailNetMethod> setNewEmail = std::make_shared<SetNewEmailNetMethod>(
        ZuzezNet::ClientMessageCode::RequestNewEmail,
        [this](ZuzezNet::ClientMessageCode, std::shared_ptr<const ZuzezNet::AbstractData> data) {
            auto& change = static_cast<const ZuzezNet::ChangeEmailData&>(*data);
            sent.push_back({"RequestNewEmail", change.Email().String(), change.Password().String()});
        });

    // The connection opens, as the server client reports it.
    void Open() {
        connected = true;
        events.ConnectionToServer.Raise();
    }
    // Builds the payload as bytes, the id followed by the token, and lets the data class read it
    // back from offset 0, so the event carries parsed data.
    void Grant(std::int32_t id, const std::string& token) {
        ZuzezNet::Bytes bytes = ZuzezNet::IntData(id).GetBytes();
        const ZuzezNet::Bytes text = ZuzezNet::StringData(token).GetBytes();
        bytes.insert(bytes.end(), text.begin(), text.end());
        std::int64_t offset = 0;
        events.GrantedJWTSuccess.Raise(ZuzezNet::GrantedJWTSuccessData(ZuzezNet::ByteSpan(bytes), offset));
    }
    void Refuse(ZuzezNet::LoginResult result) { events.GrantedJWTException.Raise(result); }
    void LoginSucceeds(const ZuzezNet::PlayerInfoData& record) { events.LoginSuccess.Raise(record); }
    void LoginFails() { events.LoginFailed.Raise(); }

    // The calls of one operation.
    std::vector<Sent> Calls(const std::string& op) const {
        // Copies keep the recorded order; the result is empty if the operation was never asked
        // for.
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.op == op) out.push_back(s);
        return out;
    }

    bool Connected() const override { return connected; }
    std::shared_ptr<SetNewEmailMethod> SetNewEmail() const override { return setNewEmail; }
    std::shared_ptr<::Net::Sockets::IWebSocket> WebSocket() const override { return socket; }

    Event<const ZuzezNet::GrantedJWTSuccessData&>& GrantedJWTSuccess() override { return events.GrantedJWTSuccess; }
    Event<ZuzezNet::LoginResult>& GrantedJWTException() override { return events.GrantedJWTException; }
    Event<const ZuzezNet::PlayerInfoData&>& LoginSuccess() override { return events.LoginSuccess; }
    Event<>& LoginFailed() override { return events.LoginFailed; }
    Event<>& ConnectionToServer() override { return events.ConnectionToServer; }
    Event<>& DisconnectedFromServer() override { return events.DisconnectedFromServer; }
    Event<const ZuzezNet::IntData&>& AdRewarded() override { return events.AdRewarded; }
    Event<const ZuzezNet::PlayerInfoData&>& MyUserData() override { return events.MyUserData; }
    Event<const std::vector<std::int32_t>&>& AvailableBets() override { return events.AvailableBets; }

    void AuthByJwt(const std::string& token) override { sent.push_back({"AuthByJwt", token, {}}); }
    void RequestJWTAsGuest(const std::string& password) override {
        // Thrown before the entry is added, so a failed guest request leaves no trace in sent.
        if (failGuestRequest) throw System::InvalidOperationException("guest request failed");
        sent.push_back({"RequestJWTAsGuest", password, {}});
    }
    bool failGuestRequest = false;
    void RequestJWTAsLogined(std::int32_t id, const std::string& password) override {
        sent.push_back({"RequestJWTAsLogined", std::to_string(id), password});
    }
    void RequestUserData() override { sent.push_back({"RequestUserData", {}, {}}); }
    Platform::Tasks::Task<void> Request(ZuzezNet::ClientMessageCode code,
                                        std::shared_ptr<const ZuzezNet::AbstractData> data) override {
        // The code tells which type is behind data, so the unchecked cast holds only inside this
        // branch. Other codes are not noted in sent, but every request goes on to the base class,
        // which supplies the task.
        if (code == ZuzezNet::ClientMessageCode::RequestJWTAsEmail) {
            auto& login = static_cast<const ZuzezNet::UserLoginByEmailData&>(*data);
            sent.push_back({"RequestJWTAsEmail", login.Email().String(), login.Password().String()});
        }
        // data is moved only here, after the last use of the login reference into it.
        return FakeNetApi::Request(code, std::move(data));
    }
};

inline bool AccountSocket::IsConnected() const { return api->connected; }

inline Platform::Tasks::Task<void> AccountSocket::Connect(std::string url) {
    calls.push_back("Connect " + url);
    if (connection) connection->TrySetResult(); // a new connection ends the one before
    api->connected = true;                      // connecting counts as connected
    // Must follow the completion above: emplace destroys the old source, and its task would then
    // have nothing left to end it.
    connection.emplace();
    return connection->GetTask();
}

// Leaves the task from Connect pending; only End or another Connect completes it, so a test
// decides when the old connection is really over.
inline Platform::Tasks::Task<void> AccountSocket::Disconnect() {
    calls.push_back("Disconnect");
    api->connected = false;
    return Platform::Tasks::Task<void>::CompletedTask();
}

// Before any Connect this only clears the flag. TrySetResult lets it be called again on a
// connection that has already ended.
inline void AccountSocket::End() {
    api->connected = false;
    if (connection) connection->TrySetResult();
}

} // namespace TestSupport
