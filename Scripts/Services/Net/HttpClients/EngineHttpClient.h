#pragma once
// HTTP GET through the engine's web request, run on a host component: HTTP and network problems come back
// as error results ("net error is : ..."); only cancellation fails the call.
#include <memory>
#include <optional>

#include "Platform/Scene/Component.h"
#include "Scripts/Services/Net/HttpClients/IHttpClient.h"

namespace Services::Net {

class EngineHttpClient final : public IHttpClient {
public:
    // How a download routine hands its outcome to the waiting call.
    template <class T>
    struct ValueBox {
        std::optional<T> Value;
    };

    explicit EngineHttpClient(Platform::Component& host);

    // Cancelling `ct`, or destroying the host, fails the call with OperationCanceledException within one
    // frame and frees the transfer.
    Platform::Tasks::Task<Utils::Result<std::string>> Get(std::string url,
                                                          Platform::Tasks::CancellationToken ct) override;

private:
    static Platform::Tasks::Task<void> Request(std::string url,
                                               std::shared_ptr<ValueBox<Utils::Result<std::string>>> box,
                                               Platform::Tasks::CancellationToken token);

    Platform::Ref<Platform::Component> host;
};

} // namespace Services::Net
