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
    // Reads the key at `keyPath`, or makes one there when there is no file. A key file that exists but cannot
    // be read, or holds no key, is left as it is: protected values then can be neither read nor made, so that
    // nothing stored under the real key is replaced while it might still be read.
    explicit ProtectedValues(std::string keyPath);

    static constexpr std::string_view Marker = "\x01zzp1:";
    static bool IsProtected(std::string_view stored) noexcept { return stored.substr(0, Marker.size()) == Marker; }

    // Throws InvalidOperationException without a key.
    std::string Protect(std::string_view plain) const;
    // Absent when the value is not protected, was damaged or was made under another key, or without a key.
    std::optional<std::string> Unprotect(std::string_view stored) const;
    bool HasKey() const noexcept { return hasKey; }

private:
    std::array<unsigned char, 32> key{};
    bool hasKey = false;
};

} // namespace Platform::Storage
