/*
 * Serves the player's name from the account's player info and sends renames through one net method
 * kept for the object's whole life. The constructor binds that method to the result code, so the
 * reply has a route before the first rename can be sent. A rename then sends, waits for the
 * decoded result and, on Success alone, reports the edit and updates the local account.
 */
#include "Scripts/Services/Net/Auths/SelfName.h"

#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/Net/NetMethods/NetMethodExtensions.h"

namespace Services::Net::Auths {

namespace {
const NetMethods::NetMethodExtensions::Decode<ZuzezNet::SetNewNameResult>& Decoder() {
    static const NetMethods::NetMethodExtensions::Decode<ZuzezNet::SetNewNameResult> decode =
        [](const ZuzezNet::Message& message) {
            // Decoding starts at the first payload byte.
            std::int64_t offset = 0;
            return ZuzezNet::SetNewNameResultData(ZuzezNet::ByteSpan(message.Data()), offset).SetResult();
        };
    return decode;
}
} // namespace

SelfName::SelfName(Platform::Ref<INetApi> netApi, Platform::Ref<IAuth> auth)
    : updateNameMethod(std::make_shared<UpdateNameMethod>(ZuzezNet::ClientMessageCode::RequestNewName, netApi)),
      auth(std::move(auth)) {
    // The result type is spelled out because it cannot be deduced from a pointer to the derived
    // method. The binding holds the method weakly; the member is what keeps it alive.
    NetMethods::NetMethodExtensions::Subscribe<ZuzezNet::SetNewNameResult>(
        updateNameMethod, *netApi, ZuzezNet::ServerMessageCode::SetNewNameResult, Decoder());
}

Platform::Tasks::Task<std::string> SelfName::NameAsync(Platform::Tasks::CancellationToken) {
    return Platform::Tasks::Task<std::string>::FromResult(auth->PlayerInfo().Name().String());
}

Platform::Tasks::Task<ZuzezNet::SetNewNameResult> SelfName::RenameAsync(const std::string& newName,
                                                                        Platform::Tasks::CancellationToken token) {
    return Rename(updateNameMethod, auth, newName, std::move(token));
}

// Static with by-value parameters, so a rename in flight does not depend on this object or on the
// caller's string.
Platform::Tasks::Task<ZuzezNet::SetNewNameResult> SelfName::Rename(std::shared_ptr<UpdateNameMethod> method,
                                                                   Platform::Ref<IAuth> auth, std::string newName,
                                                                   Platform::Tasks::CancellationToken token) {
    const auto result = co_await method->ExecuteAsync(ZuzezNet::StringData(newName), std::move(token));
    // A timeout or cancellation throws out of the wait above, so neither step below runs then.
    if (result == ZuzezNet::SetNewNameResult::Success) {
        GameStatistics::ProfileEditedEvent();
        auth->RenameLocal(newName);
    }
    co_return result;
}

} // namespace Services::Net::Auths
