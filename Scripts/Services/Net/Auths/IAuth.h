#pragma once
// The account, as the screens and the server client see it.
#include <optional>
#include <string>

#include "Common/System/Event.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "ZuzezNet/LoginResult.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/SetNewEmailResultData.h"

namespace Services::Net::Auths {

class IAuth {
public:
    virtual ~IAuth() = default;

    // After each account record and after a successful e-mail change.
    virtual System::Event<void()>& OnAccountUpdated() = 0;
    // The outcome of the latest login step; none before the first.
    virtual std::optional<ZuzezNet::LoginResult> LastResult() const = 0;
    // A new record from the stored id and name and the last account record.
    virtual ZuzezNet::PlayerInfoData PlayerInfo() const = 0;
    virtual std::string ActiveTokenOrEmpty() const = 0;
    virtual std::string EmailOrEmpty() const = 0;
    virtual void Relogin() = 0;
    virtual void LogoutAndEnterAsGuest() = 0;
    virtual void RenameLocal(const std::string& newName) = 0;
    virtual Platform::Tasks::Task<ZuzezNet::SetNewEmailResult>
    ChangeEmail(const std::string& newEmail, const std::string& newPassword,
                Platform::Tasks::CancellationToken token) = 0;
    virtual Platform::Tasks::Task<bool> Login(const std::string& email, const std::string& password,
                                              Platform::Tasks::CancellationToken token) = 0;
};

} // namespace Services::Net::Auths

ZUZEZ_TYPE_NAME(Services::Net::Auths::IAuth, "Services.Net.Auths.IAuth");
