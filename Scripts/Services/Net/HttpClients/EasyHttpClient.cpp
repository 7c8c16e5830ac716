/*
 * Runs the GET on a platform client and folds the response into a Result, so callers test the
 * outcome instead of catching an exception for a bad status.
 */
#include "Scripts/Services/Net/HttpClients/EasyHttpClient.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"

ZUZEZ_TYPE_NAME(Platform::Net::HttpClient, "System.Net.Http.HttpClient");

namespace Services::Net {

using Text = Utils::Result<std::string>;

EasyHttpClient::EasyHttpClient() : httpClient(std::make_shared<Platform::Net::HttpClient>()) {}
// A null client is refused here, not at the first Get.
EasyHttpClient::EasyHttpClient(std::shared_ptr<Platform::Net::HttpClient> httpClient)
    : httpClient(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(httpClient))) {}

Platform::Tasks::Task<Text> EasyHttpClient::Get(std::string url, Platform::Tasks::CancellationToken ct) {
    // The coroutine's own copy keeps the client alive if this object is destroyed during the wait.
    auto client = httpClient;
    auto response = co_await client->GetAsync(url, ct);
    // The error text carries the url, the status name and the reason phrase; the response body is
    // not passed on.
    if (!response.IsSuccessStatusCode())
        co_return Text::MakeError(std::make_exception_ptr(System::Exception(
            fmt::format("Exception on: {0} {1} {2}", url, Platform::Net::HttpStatusCodeName(response.StatusCode),
                        response.ReasonPhrase))));
    co_return Text::MakeSuccess(std::move(response.Content));
}

} // namespace Services::Net
