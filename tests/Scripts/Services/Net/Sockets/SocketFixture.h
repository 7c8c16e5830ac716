#pragma once
// A platform adapter hosted by a component, its state changes recorded with the game time they happened
// at. Real I/O is waited for with frames of no game time, so the game clock moves only when a test says.
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Services/Net/Sockets/PlatformWebSocket.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/LoopbackWebSocketServer.h"
#include "TestSupport/Net/StepUntil.h"

namespace SocketTests {

using Net::Sockets::WebSocketState;
using Bytes = std::vector<std::uint8_t>;

struct Host : Platform::Component {};

class SocketFixture : public TestSupport::EngineFixture {
protected:
    SocketFixture() { host = &root->CreateChild("Host").AddComponent<Host>(); }

    std::shared_ptr<Net::Sockets::PlatformWebSocket>
    MakePlatform(Net::Sockets::PlatformWebSocket::CloseMode mode =
                     Net::Sockets::PlatformWebSocket::CloseMode::NoCloseHandshake) {
        return std::make_shared<Net::Sockets::PlatformWebSocket>(*host, mode);
    }
    void Record(Net::Sockets::IWebSocket& socket) {
        subs.push_back(socket.CurrentWebSocketState().Subscribe([this](const WebSocketState& s) {
            states.push_back(s);
            times.push_back(Engine().Time());
        }));
        subs.push_back(socket.Received().Subscribe([this](const Bytes& m) { messages.push_back(m); }));
    }
    // Frames without game time until `condition` holds (real I/O).
    bool WaitIo(const std::function<bool()>& condition) {
        return TestSupport::Net::StepUntil(Engine(), condition, TestSupport::Net::GenerousFrames, 0);
    }
    WebSocketState Last() const { return states.back(); }
    int Count(WebSocketState s) const { return static_cast<int>(std::count(states.begin(), states.end(), s)); }
    // Game time stepped frame by frame until `condition` holds; the time it took.
    double StepGameUntil(const std::function<bool()>& condition, double limit) {
        double start = Engine().Time();
        while (!condition() && Engine().Time() - start < limit)
            Engine().Step(Frame);
        return Engine().Time() - start;
    }

    Host* host = nullptr;
    std::vector<System::Subscription> subs;
    std::vector<WebSocketState> states;
    std::vector<double> times;
    std::vector<Bytes> messages;
};

} // namespace SocketTests
