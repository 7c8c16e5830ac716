#pragma once
// Whether this build is still supported: the app's version must be one of the
// server's supported versions, character by character. A failed query fails the
// check; the caller sets the time limit.
#include <string>
#include <vector>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Services/Net/ServerClient.h"

namespace Net {

// The server client must outlive the checker.
struct SupportedVersionCheckerContext final : Tolvix::Framework::Context::Record<SupportedVersionCheckerContext> {
    Services::Net::ServerClient* ServerClient;

    explicit SupportedVersionCheckerContext(Services::Net::ServerClient* serverClient) : ServerClient(serverClient) {}
    ZUZEZ_RECORD("Context", ServerClient)
};

class SupportedVersionChecker final : public Tolvix::Framework::Nodes::Node<SupportedVersionCheckerContext> {
public:
    using Context = SupportedVersionCheckerContext;

    static constexpr bool IsDebug = false;

    ZUZEZ_CONTEXTFUL_NAME("Net.SupportedVersionChecker")

    // True when the app's version is among the supported ones.
    Platform::Tasks::Task<bool> Passed(Platform::Tasks::CancellationToken ct);

private:
    static Platform::Tasks::Task<bool> Contains(Platform::Tasks::Task<std::vector<std::string>> query);
};

} // namespace Net

ZUZEZ_TYPE_NAME(Net::SupportedVersionChecker, "Net.SupportedVersionChecker");
