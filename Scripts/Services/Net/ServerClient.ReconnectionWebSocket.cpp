/*
 * Guards a socket connect with a flag and can retry it after a time-out. Attempt hands the shared
 * state to the coroutine Run, which reads the server address, connects the socket, clears the
 * `connecting` flag and runs the callback. A retry is a nested Run on the same state that the
 * first one awaits, so the caller's task ends only when the last try does.
 */
#include "Scripts/Services/Net/ServerClient.ReconnectionWebSocket.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Log/Debug.h"

namespace Services::Net {

using DataDrivenDevelopment::Framework::Data::DataExtensions;

ServerClient::ReconnectionWebSocket::ReconnectionWebSocket(std::shared_ptr<::Net::Sockets::IWebSocket> webSocket,
                                                           std::shared_ptr<Config::INetConfig> netConfig,
                                                           std::function<void()> callback)
    : shared(std::make_shared<Shared>(Shared{std::move(webSocket), std::move(netConfig), std::move(callback)})) {}

Platform::Tasks::Task<void> ServerClient::ReconnectionWebSocket::Attempt(bool reconnectOnTimeout) {
    if (shared->connecting) return Platform::Tasks::Task<void>::CompletedTask();
    return Run(shared, reconnectOnTimeout);
}

Platform::Tasks::Task<void> ServerClient::ReconnectionWebSocket::Run(std::shared_ptr<Shared> state,
                                                                     bool reconnectOnTimeout) {
    Platform::Debug::Log("Connection started");
    state->connecting = true;
    bool timedOut = false;
    try {
        const auto address = DataExtensions::EnsureNotNull(state->netConfig)->GameServerIp();
        if (!address) throw System::NullReferenceException();
        co_await DataExtensions::EnsureNotNull(state->webSocket)->Connect(*address);
    } catch (const System::TimeoutException&) {
        Platform::Debug::LogWarning("TimeoutException");
        state->connecting = false;
        if (!reconnectOnTimeout) throw;
        // Only noted here, because C++ does not allow co_await inside a catch handler; the retry
        // follows after the try block.
        timedOut = true;
    } catch (...) {
        Platform::Debug::LogWarning("WebSocketAlreadyConnectedException");
        state->connecting = false;
        throw;
    }
    if (timedOut) {
        co_await Run(state, reconnectOnTimeout);
        co_return;
    }
    Platform::Debug::Log("Connected");
    // Cleared before the callback, so a callback that calls Attempt again is not turned away.
    state->connecting = false;
    if (state->callback) state->callback();
}

} // namespace Services::Net
