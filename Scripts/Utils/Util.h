#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct Util {
    // Capital letters, then digits.
    static constexpr std::string_view Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // `length` characters drawn independently and uniformly from Chars with the operating system's secure
    // source; InvalidOperationException when that source fails.
    static std::string RandomString(std::size_t length);
};
