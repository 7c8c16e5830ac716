/*
 * Replaces the outer edges of the server client with objects a test drives by hand. The socket
 * keeps a state property and one completion source for the running connect: Connect creates the
 * source, Open only moves the state, and Close completes it. Incoming bytes enter through Push,
 * and outgoing ones are kept in `sent`. The HTTP client, configuration and toast fakes are plain
 * tables, values and records.
 */
#pragma once
// Stand-ins for the server client's connection, HTTP client, endpoints, toasts and account.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Services/Net/Config/INetConfig.h"
#include "Scripts/Services/Net/HttpClients/IHttpClient.h"
#include "Scripts/Services/Net/Sockets/IWebSocket.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

namespace TestSupport {

// A connection driven by the test: Open and Close play the server's side; the connect task ends with the
// connection, as the platform adapter's does.
class FakeWebSocket final : public Net::Sockets::IWebSocket {
public:
    using State = Net::Sockets::WebSocketState;

    std::vector<std::string> urls;
    std::vector<Bytes> sent;
    // The number of coming sends that will fail. Each failure uses up one, so with 2 the third
    // send succeeds. Failed data is not added to `sent`.
    int failingSends = 0;
    // Failures the next connects report at once, in order.
    std::vector<std::exception_ptr> connectFailures;
    int disposed = 0;

    // The task from Connect stays pending here, because it stands for the whole life of the
    // connection and not for the handshake.
    void Open() { state.SetValue(State::Connected); }
    // The connection ends: Closed, and the running connect completes.
    void Close() {
        // The state changes before the task completes, so code resumed by the task already sees
        // Closed.
        state.SetValue(State::Closed);
        // The source is taken out of the member before it is completed, because the resumed code
        // may call Connect again at once. Clearing the member afterwards would throw away the new
        // connection.
        auto ending = std::move(connection);
        connection.reset();
        // Null when no connect is running, so Close may be called twice or before Connect.
        if (ending) ending->TrySetResult();
    }
    void Push(const Bytes& data) { received.Raise(data); }
    State Current() const { return state.Value(); }

    System::Event<void(const Bytes&)>& Received() override { return received; }
    StateProperty& CurrentWebSocketState() override { return state; }
    bool IsConnected() const override {
        // Connecting counts as connected too, so this is already true between Connect and Open.
        return state.Value() == State::Connecting || state.Value() == State::Connected;
    }
    Platform::Tasks::Task<void> Connect(std::string url) override {
        // Recorded before the failure check, so attempts that fail are listed as well.
        urls.push_back(std::move(url));
        if (!connectFailures.empty()) {
            // Failures are used up from the front, one per connect, and leave the state as it was.
            // With two entries the third Connect starts normally.
            auto failure = connectFailures.front();
            connectFailures.erase(connectFailures.begin());
            return Platform::Tasks::Task<void>::FromException(failure);
        }
        state.SetValue(State::Connecting);
        connection = std::make_shared<Platform::Tasks::TaskCompletionSource<void>>();
        return connection->GetTask();
    }
    Platform::Tasks::Task<void> Send(Bytes data) override {
        if (failingSends > 0) {
            --failingSends;
            return Platform::Tasks::Task<void>::FromException(
                std::make_exception_ptr(System::InvalidOperationException("send failed")));
        }
        sent.push_back(std::move(data));
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    Platform::Tasks::Task<void> Disconnect() override {
        state.SetValue(State::Closed);
        return Platform::Tasks::Task<void>::CompletedTask();
    }
    void Dispose() override { ++disposed; }

private:
    System::Event<void(const Bytes&)> received;
    Platform::Reactive::ReactiveProperty<State> state{State::Await};
    std::shared_ptr<Platform::Tasks::TaskCompletionSource<void>> connection;
};

// Answers from a table by URL; an unknown URL is an error result. While `hold` is set, answers wait for
// Release.
class FakeHttpClient final : public Services::Net::IHttpClient {
public:
    using Answer = Utils::Result<std::string>;

    std::map<std::string, std::string> bodies;
    std::vector<std::string> urls;
    bool hold = false;

    Platform::Tasks::Task<Answer> Get(std::string url, Platform::Tasks::CancellationToken) override {
        urls.push_back(url);
        auto it = bodies.find(url);
        // The result is fixed at the time of the call, even when it is held. A body added later
        // does not change a pending answer.
        auto result = it != bodies.end() ? Answer::MakeSuccess(it->second)
                                         : Answer::MakeError(std::make_exception_ptr(
                                               System::Exception("net error is : HTTP/1.1 404 Not Found")));
        if (!hold) return Platform::Tasks::Task<Answer>::FromResult(std::move(result));
        held.push_back({std::make_shared<Platform::Tasks::TaskCompletionSource<Answer>>(), std::move(result)});
        return held.back().first->GetTask();
    }
    void Release() {
        // Moved out first, since completing an answer can run code that calls Get and adds to
        // `held`. Such new requests wait for the next Release.
        auto answers = std::move(held);
        held.clear();
        for (auto& [source, result] : answers)
            source->TrySetResult(std::move(result));
    }

private:
    std::vector<std::pair<std::shared_ptr<Platform::Tasks::TaskCompletionSource<Answer>>, Answer>> held;
};

class FakeNetConfig final : public Services::Net::Config::INetConfig {
public:
    // An optional, so a test can clear it to play a configuration without this endpoint.
    std::optional<std::string> gameServer = "ws://game.test/ws";
    std::optional<std::string> httpApi = "http://api.test";

    std::optional<std::string> GameServerIp() const override { return gameServer; }
    std::optional<std::string> AvatarServerIp() const override { return std::nullopt; }
    std::optional<std::string> HttpApiIp() const override { return httpApi; }
};

class RecordingNotify final : public UI::Popups::INotifyPopup {
public:
    std::vector<std::string> messages;
    void Notify(const std::string& message) override { messages.push_back(message); }
};

} // namespace TestSupport
