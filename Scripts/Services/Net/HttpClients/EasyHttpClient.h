#pragma once
// HTTP GET through the platform's HTTP client: a status that is not a success is an error result; a
// transport failure fails the call.
#include <memory>

#include "Platform/Net/HttpClient.h"
#include "Scripts/Services/Net/HttpClients/IHttpClient.h"

namespace Services::Net {

class EasyHttpClient final : public IHttpClient {
public:
    EasyHttpClient();
    explicit EasyHttpClient(std::shared_ptr<Platform::Net::HttpClient> httpClient);

    Platform::Tasks::Task<Utils::Result<std::string>> Get(std::string url,
                                                          Platform::Tasks::CancellationToken ct) override;

private:
    std::shared_ptr<Platform::Net::HttpClient> httpClient;
};

} // namespace Services::Net
