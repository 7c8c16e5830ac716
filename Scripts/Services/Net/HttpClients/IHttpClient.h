#pragma once
#include <string>

#include "Common/System/TypeName.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Utils/Result.h"

namespace Services::Net {

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // One GET of `url` as given: the body on success, else an error result.
    virtual Platform::Tasks::Task<Utils::Result<std::string>> Get(std::string url,
                                                                  Platform::Tasks::CancellationToken ct) = 0;
};

} // namespace Services::Net

ZUZEZ_TYPE_NAME(Services::Net::IHttpClient, "Services.Net.IHttpClient");
