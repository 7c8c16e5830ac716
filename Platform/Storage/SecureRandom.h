#pragma once
// The operating system's cryptographically secure random source (for secrets, never the game's generator).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Storage {

class SecureRandom {
public:
    // Throws System::InvalidOperationException when the source fails.
    static void Fill(unsigned char* buffer, std::size_t size);
    // Uniform in [0, bound), by rejection sampling; bound must be positive.
    static std::uint32_t Below(std::uint32_t bound);
    // `length` characters drawn uniformly from `alphabet`.
    static std::string String(std::size_t length, std::string_view alphabet);
};

} // namespace Platform::Storage
