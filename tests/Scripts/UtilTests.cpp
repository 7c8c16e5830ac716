/*
 * Checks the length and the alphabet of random strings, tallying every drawn character by its
 * position in Util::Chars.
 */
#include <gtest/gtest.h>

#include <array>

#include "Scripts/Utils/Util.h"

TEST(UtilRandomString, DrawsTheRequestedLengthFromCapitalLettersAndDigits) {
    EXPECT_EQ(Util::Chars, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(Util::RandomString(0), "");
    std::array<int, 36> seen{};
    for (int i = 0; i < 200; ++i) {
        const std::string s = Util::RandomString(24);
        ASSERT_EQ(s.size(), 24u);
        for (char c : s) {
            auto at = Util::Chars.find(c);
            ASSERT_NE(at, std::string_view::npos) << s;
            // The position is the slot: 'A' counts in 0, '0' in 26 and '9' in 35.
            ++seen[at];
        }
    }
    // 4,800 draws: every character turns up (each is missing with odds of about e^-133).
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_GT(seen[i], 0) << Util::Chars[i];
}
