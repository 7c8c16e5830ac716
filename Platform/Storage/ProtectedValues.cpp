/*
 * Encrypts short texts with AES-256-GCM under a key kept in its own file, and turns them back. The
 * constructor settles the key: read from the file, newly made when there is none, or absent when
 * the file exists but cannot be used. Protect and Unprotect both depend on that result through
 * hasKey; without a key the first throws and the second returns nothing.
 */
#include "Platform/Storage/ProtectedValues.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "Common/System/Convert.h"
#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/SecureRandom.h"

namespace Platform::Storage {

namespace {
constexpr std::size_t NonceSize = 12, TagSize = 16;

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// A read may return fewer bytes than asked, so it goes on until the buffer is full; an error or
// the end of the file gives false.
bool ReadAll(int fd, unsigned char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, buffer + got, size - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

ProtectedValues::ProtectedValues(std::string keyPath) {
    int fd = ::open(keyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        struct stat info {};
        const bool isKey =
            ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) == key.size();
        const int readError = isKey && !ReadAll(fd, key.data(), key.size()) ? errno : 0;
        ::close(fd);
        hasKey = isKey && readError == 0;
        if (hasKey) return;
        Debug::LogError("The key file " + keyPath + " " +
                        (readError ? std::string("cannot be read (") + std::strerror(readError) + ")"
                                   : "is damaged (it holds no key)") +
                        "; protected values can be neither read nor written this session, nothing stored is replaced");
        return;
    }
    // Only a missing file leads to a new key. In any other case, such as a symbolic link refused
    // by O_NOFOLLOW or a lack of permission, a fresh key could not open the values already stored.
    if (errno != ENOENT) {
        Debug::LogError("The key file " + keyPath + " cannot be read (" + std::strerror(errno) +
                        "); protected values can be neither read nor written this session, nothing stored is replaced");
        return;
    }
    SecureRandom::Fill(key.data(), key.size());
    // Created with 0600 from the start: there is no moment when others may read it.
    fd = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Debug::LogError("The key file " + keyPath + " cannot be created; protected values will not survive a restart");
        // The key in memory still serves this session, so Protect and Unprotect work until the
        // program ends.
        hasKey = true;
        return;
    }
    ::fchmod(fd, 0600);
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    hasKey = true;
    if (written) return;
    // A part of a key would read as a damaged key file at the next start.
    ::unlink(keyPath.c_str());
    Debug::LogError("The key file " + keyPath + " cannot be written; protected values will not survive a restart");
}

// The result is the marker followed by base64 of nonce, ciphertext and tag. The ciphertext is as
// long as the text: 5 bytes give 12 + 5 + 16 = 33 bytes, or 44 base64 characters.
std::string ProtectedValues::Protect(std::string_view plain) const {
    if (!hasKey) throw System::InvalidOperationException("A value could not be protected: there is no key.");
    std::vector<unsigned char> out(NonceSize + plain.size() + TagSize);
    // A fresh nonce for each value: GCM loses its protection when one repeats under the same key.
    // It also makes equal texts give different results.
    SecureRandom::Fill(out.data(), NonceSize);
    Cipher ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1 &&
        EVP_EncryptUpdate(ctx.get(), out.data() + NonceSize, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), out.data() + NonceSize + len, &len) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, out.data() + NonceSize + plain.size()) == 1;
    if (!ok) throw System::InvalidOperationException("A value could not be protected.");
    return std::string(Marker) + System::Convert::ToBase64String(out);
}

// Nothing is returned alike for no key, an unmarked value, bad base64, a short value or a failed
// tag, so the caller cannot tell these apart.
std::optional<std::string> ProtectedValues::Unprotect(std::string_view stored) const {
    if (!hasKey || !IsProtected(stored)) return std::nullopt;
    auto bytes = System::Convert::TryFromBase64String(stored.substr(Marker.size()));
    // Keeps the subtraction below from wrapping round; exactly 28 bytes stand for an empty text.
    if (!bytes || bytes->size() < NonceSize + TagSize) return std::nullopt;
    std::size_t size = bytes->size() - NonceSize - TagSize;
    std::string plain(size, '\0');
    Cipher ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    unsigned char* tag = bytes->data() + NonceSize + size;
    // The tag must be set before the final call, which compares it. Until that succeeds the bytes
    // in `plain` are unverified, so they are dropped on failure.
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes->data()) == 1 &&
              EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                                bytes->data() + NonceSize, static_cast<int>(size)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

} // namespace Platform::Storage
