/*
 * Answers account queries from public fields that the test sets directly, and finishes its
 * asynchronous calls at once with fixed results. Nothing here raises the update event: after
 * changing a field, the test raises it through OnAccountUpdated() if listeners should notice.
 */
#pragma once
// An account service that only answers what it is told.
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Scene/Ref.h"
#include "Scripts/Services/Net/Auths/IAuth.h"

namespace TestSupport {

class StubAuth final : public Services::Net::Auths::IAuth {
public:
    std::int32_t id = 0;
    std::string name = "Игрок";
    std::string email;
    std::int32_t balance = 0;
    std::optional<ZuzezNet::LoginResult> lastResult;

    System::Event<void()>& OnAccountUpdated() override { return updated; }
    std::optional<ZuzezNet::LoginResult> LastResult() const override { return lastResult; }
    // Built afresh from the fields on each call, so a changed name or balance shows in the next
    // one.
    ZuzezNet::PlayerInfoData PlayerInfo() const override { return {id, name, 0, balance, 0, 0}; }
    std::string ActiveTokenOrEmpty() const override { return {}; }
    std::string EmailOrEmpty() const override { return email; }
    void Relogin() override {}
    int logouts = 0;
    // Counts the call and clears the email only; id, name and balance stay as the test left them.
    void LogoutAndEnterAsGuest() override {
        ++logouts;
        email.clear();
    }
    void RenameLocal(const std::string& newName) override { name = newName; }
    // Reports success but leaves `email` as it was, so the test sets the new address itself.
    Platform::Tasks::Task<ZuzezNet::SetNewEmailResult> ChangeEmail(const std::string&, const std::string&,
                                                                   Platform::Tasks::CancellationToken) override {
        return Platform::Tasks::Task<ZuzezNet::SetNewEmailResult>::FromResult(ZuzezNet::SetNewEmailResult::Success);
    }
    // Reports a refused login whatever the credentials, and leaves lastResult alone.
    Platform::Tasks::Task<bool> Login(const std::string&, const std::string&,
                                      Platform::Tasks::CancellationToken) override {
        return Platform::Tasks::Task<bool>::FromResult(false);
    }

    // The handle a context holds: it reads as destroyed once this object is.
    Platform::Ref<Services::Net::Auths::IAuth> Handle() { return life.Of<Services::Net::Auths::IAuth>(this); }

private:
    Platform::OwnLife life;
    System::Event<void()> updated;
};

} // namespace TestSupport
