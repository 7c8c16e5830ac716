/*
 * Reads the player's id, name and e-mail state through the AuthExtensions helpers from a stub
 * account.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Services/Net/Auths/AuthExtensions.h"
#include "TestSupport/StubAuth.h"

using namespace Services::Net::Auths;

namespace {

TEST(AuthExtensionsTest, ReadThePlayerInfoAndTellAnEmailFromBlankText) {
    TestSupport::StubAuth auth;
    auth.id = 42;
    auth.name = "Ann";
    EXPECT_EQ(AuthExtensions::ID(auth), 42);
    EXPECT_EQ(AuthExtensions::Name(auth), "Ann");
    // Only the first pair names its type; the others convert to it. Spaces around an address do
    // not matter.
    for (auto [email, expected] : {std::pair{"", false}, {" \t\r\n", false}, {" a@b.c ", true}}) {
        auth.email = email;
        EXPECT_EQ(AuthExtensions::HasEmail(auth), expected) << '"' << email << '"';
    }
}

} // namespace
