/*
 * Wraps one WebRequest per GET and turns its outcome into either a response or an exception. It
 * also maps status codes to names, independently of the reason phrase a server sends.
 */
#include "Platform/Net/HttpClient.h"

#include <utility>

#include "Platform/Net/WebRequest.h"

namespace Platform::Net {

// These are identifier-style names, not the phrases of the protocol: 302 gives "Redirect" where
// HTTP says "Found". A code outside the table comes back as digits, so 418 gives "418".
std::string HttpStatusCodeName(int code) {
    static const std::pair<int, const char*> names[] = {
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {300, "Ambiguous"},
        {301, "Moved"},
        {302, "Redirect"},
        {303, "RedirectMethod"},
        {304, "NotModified"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {422, "UnprocessableEntity"},
        {426, "UpgradeRequired"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
    };
    for (auto& [number, name] : names)
        if (number == code) return name;
    return std::to_string(code);
}

// The URL and token are taken by value because the coroutine can outlive the caller's arguments.
Tasks::Task<HttpResponseMessage> HttpClient::GetAsync(std::string url, Tasks::CancellationToken token) {
    WebRequest request(std::move(url));
    co_await request.SendWebRequest(token);
    // ProtocolError means that a full answer with a status of 400 or more arrived, so a 404 is
    // returned with its body. The strings are copied into the response before the request is
    // destroyed.
    if (request.Result() == WebRequestResult::Success || request.Result() == WebRequestResult::ProtocolError)
        co_return HttpResponseMessage{static_cast<int>(request.ResponseCode()), request.ReasonPhrase(), request.Text()};
    throw HttpRequestException(request.Error());
}

} // namespace Platform::Net
