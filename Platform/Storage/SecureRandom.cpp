/*
 * Turns OpenSSL's random bytes into unbiased integers and strings: String picks each character
 * through Below, which takes its four bytes from Fill, so a failing source throws out of all
 * three.
 */
#include "Platform/Storage/SecureRandom.h"

#include <openssl/rand.h>

#include <limits>

#include "Common/System/Exception.h"

namespace Platform::Storage {

void SecureRandom::Fill(unsigned char* buffer, std::size_t size) {
    while (size > 0) {
        // RAND_bytes takes an int count, so larger requests go in pieces of at most 1 MiB.
        int chunk = static_cast<int>(std::min<std::size_t>(size, 1 << 20));
        if (RAND_bytes(buffer, chunk) != 1)
            throw System::InvalidOperationException("The secure random source is not available.");
        buffer += chunk;
        size -= static_cast<std::size_t>(chunk);
    }
}

std::uint32_t SecureRandom::Below(std::uint32_t bound) {
    if (bound == 0) throw System::ArgumentOutOfRangeException("bound");
    // Values at or above the largest multiple of `bound` are drawn again, so every result is equally likely.
    const std::uint32_t limit =
        std::numeric_limits<std::uint32_t>::max() - std::numeric_limits<std::uint32_t>::max() % bound;
    for (;;) {
        std::uint32_t value;
        Fill(reinterpret_cast<unsigned char*>(&value), sizeof value);
        // With bound 10 the limit is 4294967290: the six values from there up are drawn again, as
        // they would favour 0 to 5.
        if (value < limit) return value % bound;
    }
}

std::string SecureRandom::String(std::size_t length, std::string_view alphabet) {
    if (alphabet.empty()) throw System::ArgumentException("The alphabet is empty.");
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        out += alphabet[Below(static_cast<std::uint32_t>(alphabet.size()))];
    return out;
}

} // namespace Platform::Storage
