#pragma once
// The platform's HTTP client: GET with a status code, a reason phrase and a body. A transport failure
// (no connection, TLS, time-out, oversized body) fails the task with HttpRequestException; any status,
// success or not, comes back as a response.
#include <string>

#include "Common/System/Exception.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform::Net {

ZUZEZ_DECLARE_EXCEPTION(HttpRequestException, System::Exception, "System.Net.Http.HttpRequestException",
                        "An error occurred while sending the request.");

struct HttpResponseMessage {
    int StatusCode = 0;
    std::string ReasonPhrase;
    std::string Content;
    bool IsSuccessStatusCode() const noexcept { return StatusCode >= 200 && StatusCode <= 299; }
};

// The name of an HTTP status code ("NotFound" for 404); the number when it has none.
std::string HttpStatusCodeName(int code);

class HttpClient {
public:
    HttpClient() = default;
    Tasks::Task<HttpResponseMessage> GetAsync(std::string url, Tasks::CancellationToken token = {});
};

} // namespace Platform::Net
