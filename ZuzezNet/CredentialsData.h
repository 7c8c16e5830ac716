#pragma once
#include <string_view>

#include "ZuzezNet/StringData.h"

namespace ZuzezNet {

// Two texts, a login (account id or e-mail) then a password. The password is never part of a text form.
class CredentialsData : public AbstractData {
public:
    Bytes GetBytes() const override { return Encoded(8 + login.String().size() + password.String().size()); }
    void WriteBytes(Bytes& out) const override {
        login.WriteBytes(out);
        password.WriteBytes(out);
    }
    std::int64_t GetOffset() const override { return login.GetOffset() + password.GetOffset(); }

protected:
    CredentialsData(std::string_view login, std::string_view password) : login(login), password(password) {}

    StringData login;
    StringData password;
};

// The account id as decimal text and the password.
class UserLoginData final : public CredentialsData {
public:
    UserLoginData(std::string_view id, std::string_view password) : CredentialsData(id, password) {}

    const StringData& ID() const { return login; }
    const StringData& Password() const { return password; }

    // "Login by id {ID}"
    std::string ToString() const override { return "Login by id " + login.String(); }
    std::string_view TypeName() const override;
};

// An e-mail and the password.
class UserLoginByEmailData final : public CredentialsData {
public:
    UserLoginByEmailData(std::string_view id, std::string_view password) : CredentialsData(id, password) {}

    const StringData& Email() const { return login; }
    const StringData& Password() const { return password; }

    // "Login by email {Email}"
    std::string ToString() const override { return "Login by email " + login.String(); }
    std::string_view TypeName() const override;
};

// The e-mail to bind and the password that confirms it.
class ChangeEmailData final : public CredentialsData {
public:
    ChangeEmailData(std::string_view email, std::string_view password) : CredentialsData(email, password) {}

    const StringData& Email() const { return login; }
    const StringData& Password() const { return password; }

    // "Change email to {Email}"
    std::string ToString() const override { return "Change email to " + login.String(); }
    std::string_view TypeName() const override;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::UserLoginData, "ZuzezNet.UserLoginData");
ZUZEZ_TYPE_NAME(ZuzezNet::UserLoginByEmailData, "ZuzezNet.UserLoginByEmailData");
ZUZEZ_TYPE_NAME(ZuzezNet::ChangeEmailData, "ZuzezNet.ChangeEmailData");
