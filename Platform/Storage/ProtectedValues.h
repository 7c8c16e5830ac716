#pragma once
// Protected form of stored secrets (tokens, passwords): AES-256-GCM with a fresh nonce per write, under a
// random key kept in a file of mode 0600. Protected values carry a marker that no plain value has.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Storage {

class ProtectedValues {
public:
    // Reads the key at `keyPath`, or makes one there.
    explicit ProtectedValues(std::string keyPath);

    static constexpr std::string_view Marker = "\x01zzp1:";
    static bool IsProtected(std::string_view stored) noexcept { return stored.substr(0, Marker.size()) == Marker; }

    std::string Protect(std::string_view plain) const;
    // Absent when the value is not protected, was damaged or was made under another key.
    std::optional<std::string> Unprotect(std::string_view stored) const;
    bool HasKey() const noexcept { return hasKey; }

private:
    std::array<unsigned char, 32> key{};
    bool hasKey = false;
};

} // namespace Platform::Storage
