#include <gtest/gtest.h>

#include <string>

#include "Scripts/Services/Net/Auths/AuthExtensions.h"

using namespace Services::Net::Auths;

namespace {

class StubAuth final : public IAuth {
public:
    std::string email;

    System::Event<void()>& OnAccountUpdated() override { return updated; }
    std::optional<ZuzezNet::LoginResult> LastResult() const override { return std::nullopt; }
    ZuzezNet::PlayerInfoData PlayerInfo() const override { return {42, "Ann", 3, 100, 1, 2}; }
    std::string ActiveTokenOrEmpty() const override { return {}; }
    std::string EmailOrEmpty() const override { return email; }
    void Relogin() override {}
    void LogoutAndEnterAsGuest() override {}
    void RenameLocal(const std::string&) override {}
    Platform::Tasks::Task<ZuzezNet::SetNewEmailResult> ChangeEmail(const std::string&, const std::string&,
                                                                   Platform::Tasks::CancellationToken) override {
        return Platform::Tasks::Task<ZuzezNet::SetNewEmailResult>::FromResult(ZuzezNet::SetNewEmailResult::Success);
    }
    Platform::Tasks::Task<bool> Login(const std::string&, const std::string&,
                                      Platform::Tasks::CancellationToken) override {
        return Platform::Tasks::Task<bool>::FromResult(true);
    }

private:
    System::Event<void()> updated;
};

TEST(AuthExtensionsTest, ReadThePlayerInfoAndTellAnEmailFromBlankText) {
    StubAuth auth;
    EXPECT_EQ(AuthExtensions::ID(auth), 42);
    EXPECT_EQ(AuthExtensions::Name(auth), "Ann");
    for (auto [email, expected] : {std::pair{"", false}, {" \t\r\n", false}, {" a@b.c ", true}}) {
        auth.email = email;
        EXPECT_EQ(AuthExtensions::HasEmail(auth), expected) << '"' << email << '"';
    }
}

} // namespace
