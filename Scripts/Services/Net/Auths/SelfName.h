#pragma once
// Reads the display name from the account and renames the account on the server. One per server client:
// it takes the server code of the rename's answer for itself.
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/Auths/ISelfName.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "ZuzezNet/StringData.h"

namespace Services::Net::Auths {

class SelfName final : public ISelfName {
public:
    // Both services are held weakly: a use after one is destroyed is a null-reference error. A second SelfName
    // on one server client is the server client's "Already subscribed on" error.
    SelfName(Platform::Ref<INetApi> netApi, Platform::Ref<IAuth> auth);

    // The stored name, at once; nothing is sent.
    Platform::Tasks::Task<std::string> NameAsync(Platform::Tasks::CancellationToken token) override;
    // Asks the server; only an accepted name is reported to analytics and stored.
    Platform::Tasks::Task<ZuzezNet::SetNewNameResult> RenameAsync(const std::string& newName,
                                                                  Platform::Tasks::CancellationToken token) override;

private:
    using UpdateNameMethod = NetMethods::MessageNetMethod<ZuzezNet::SetNewNameResult, ZuzezNet::StringData>;

    static Platform::Tasks::Task<ZuzezNet::SetNewNameResult> Rename(std::shared_ptr<UpdateNameMethod> method,
                                                                    Platform::Ref<IAuth> auth, std::string newName,
                                                                    Platform::Tasks::CancellationToken token);

    std::shared_ptr<UpdateNameMethod> updateNameMethod;
    Platform::Ref<IAuth> auth;
};

} // namespace Services::Net::Auths
