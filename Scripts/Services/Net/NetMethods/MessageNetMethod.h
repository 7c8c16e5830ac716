#pragma once
// One request/reply pair of codes as one awaitable call. The protocol carries no request id, so the reply is
// matched by its server code alone: every call on one object and every reply fed into it share one waiting
// flag and one value. Overlapping calls end with the same reply; a late reply completes whichever call
// waits at that moment.
#include <functional>
#include <memory>
#include <utility>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/NetApiExtensions.h"
#include "Scripts/Services/Net/NetMethods/IMutableNetMethod.h"

namespace Services::Net::NetMethods {

template <class T, class TData>
class MessageNetMethod : public IMutableNetMethod<T, TData> {
public:
    // Sends the request; never waits for anything.
    using RequestAction =
        std::function<void(ZuzezNet::ClientMessageCode, std::shared_ptr<const ZuzezNet::AbstractData>)>;

    // Game-time seconds a call waits for its reply.
    static constexpr double Timeout = 10.0;

    // Requests go through the server client's Request, without waiting; a call after it is destroyed is a
    // null-reference error.
    MessageNetMethod(ZuzezNet::ClientMessageCode clientMessageCode, Platform::Ref<INetApi> netApi)
        : MessageNetMethod(clientMessageCode,
                           [api = std::move(netApi)](ZuzezNet::ClientMessageCode code,
                                                     std::shared_ptr<const ZuzezNet::AbstractData> data) {
                               NetApiExtensions::RequestAndForget(*api, code, std::move(data));
                           }) {}
    MessageNetMethod(ZuzezNet::ClientMessageCode clientMessageCode, RequestAction requestAction)
        : clientMessageCode(clientMessageCode), requestAction(std::move(requestAction)) {}

    // Sends the request, then waits (tested once per frame) until a reply is set; TimeoutException after
    // Timeout seconds of game time, OperationCanceledException when `token` is cancelled. Neither withdraws
    // the request.
    Platform::Tasks::Task<T> ExecuteAsync(TData data, Platform::Tasks::CancellationToken token) override {
        shared->waiting = true;
        if (requestAction) requestAction(clientMessageCode, std::make_shared<const TData>(std::move(data)));
        return Wait(shared, std::move(token));
    }

    void Set(T value) override {
        shared->currentValue = std::move(value);
        shared->waiting = false;
    }

    bool Waiting() const noexcept { return shared->waiting; }

private:
    struct Shared {
        bool waiting = false;
        T currentValue{};
    };

    // The state is shared with the wait, so a call still waiting when its owner goes never reads freed memory.
    static Platform::Tasks::Task<T> Wait(std::shared_ptr<Shared> state, Platform::Tasks::CancellationToken token) {
        const double start = Platform::Engine::Current().Time();
        auto ended = [state, start] {
            return !state->waiting || Platform::Engine::Current().Time() - start >= Timeout;
        };
        co_await Platform::Tasks::WaitUntil(ended, std::move(token));
        if (state->waiting) throw System::TimeoutException();
        co_return state->currentValue;
    }

    ZuzezNet::ClientMessageCode clientMessageCode;
    RequestAction requestAction;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

} // namespace Services::Net::NetMethods
