/*
 * Splits a GET in two: a detached routine performs the transfer and the caller polls a shared box
 * once per frame for its outcome. Both halves run on one token linked to the caller's and the
 * host's, so either source ends both.
 */
#include "Scripts/Services/Net/HttpClients/EngineHttpClient.h"

#include "Platform/Net/WebRequest.h"
#include "Platform/Tasks/Awaitables.h"

namespace Services::Net {

namespace Tasks = Platform::Tasks;
using Text = Utils::Result<std::string>;

EngineHttpClient::EngineHttpClient(Platform::Component& host) : host(Platform::RefOf(&host)) {}

Tasks::Task<Text> EngineHttpClient::Get(std::string url, Tasks::CancellationToken ct) {
    auto* component = host.Get();
    if (!component) throw System::OperationCanceledException(); // its routines stopped with it
    // The routine stops with the host or with `ct`; the links go when the call ends.
    auto linked = Tasks::CancellationTokenSource::CreateLinkedTokenSource({ct, component->DestroyCancellationToken()});
    // Disposes the linked source on every way out, including the exception a cancelled wait
    // throws.
    struct Unlink {
        Tasks::CancellationTokenSource& source;
        ~Unlink() { source.Dispose(); }
    } unlink{linked};

    // Shared ownership, because a cancelled call can end while the routine still holds the box.
    auto box = std::make_shared<ValueBox<Text>>();
    Request(std::move(url), box, linked.Token()).Detach();
    // The box is tested before waiting, so an outcome already there is returned without losing a
    // frame.
    while (!box->Value)
        co_await Tasks::NextFrame(linked.Token());
    co_return *box->Value;
}

Tasks::Task<void> EngineHttpClient::Request(std::string url, std::shared_ptr<ValueBox<Text>> box,
                                            Tasks::CancellationToken token) {
    auto request = Platform::Net::WebRequest::Get(std::move(url));
    co_await request.SendWebRequest(token);
    // Both branches fill the box; a box left empty would keep the caller polling until
    // cancellation.
    if (request.Result() == Platform::Net::WebRequestResult::Success)
        box->Value = Text::MakeSuccess(request.Text());
    else
        box->Value = Text::MakeError(std::make_exception_ptr(System::Exception("net error is : " + request.Error())));
}

} // namespace Services::Net
