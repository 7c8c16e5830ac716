#pragma once
// The engine's web request: one HTTP GET, or a POST of a form, on libcurl. Every transfer shares one multi handle that
// the main thread advances at most once per frame, from the waits of the requests in flight; names resolve
// asynchronously, so a frame never blocks. Only http and https; TLS verification is always on (the system's
// trust store plus NetOptions::ExtraCaFile); NetOptions sets the connect and stall time-outs and the
// largest accepted body.
#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Net/WebForm.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform::Net {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest {
public:
    static WebRequest Get(std::string url) { return WebRequest(std::move(url)); }
    // POST of the form's fields (Content-Type application/x-www-form-urlencoded).
    static WebRequest Post(std::string url, const WebForm& form);
    explicit WebRequest(std::string url);
    // Frees a transfer still running.
    ~WebRequest();
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;

    // Starts the transfer and completes when it is done, whatever the outcome (see Result). Cancelling
    // `token` frees the transfer at once and fails the task with OperationCanceledException on the next
    // frame. A second call fails with InvalidOperationException.
    Tasks::Task<void> SendWebRequest(Tasks::CancellationToken token = {});
    // A header sent with the request, before SendWebRequest (InvalidOperationException after it). A name
    // that is not an HTTP token or a value holding a line break or NUL throws ArgumentException, so no
    // caller's text can add headers of its own.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // A header that carries a credential (an account token): as SetRequestHeader, and the request then follows
    // only redirects to https, so the credential never travels in the clear. Any request made over https
    // follows no redirect to http; a redirect refused ends as a ConnectionError that says so.
    void SetCredentialHeader(const std::string& name, const std::string& value);
    // "GET" or "POST".
    const std::string& Method() const noexcept;

    // Stops and frees the transfer; the result becomes ConnectionError "Request aborted".
    void Abort();

    const std::string& Url() const noexcept;
    bool IsDone() const noexcept;
    WebRequestResult Result() const noexcept;
    // 0 until a status line arrived.
    long ResponseCode() const noexcept;
    const std::string& ReasonPhrase() const noexcept;
    // The body received.
    const std::string& Text() const noexcept;
    // Empty on success; else what went wrong ("HTTP/1.1 404 Not Found", "Couldn't connect to server", ...).
    const std::string& Error() const noexcept;

    // Transfers currently held by the multi handle.
    static std::size_t ActiveTransfers() noexcept;

private:
    struct Transfer;
    std::shared_ptr<Transfer> transfer;
};

} // namespace Platform::Net
