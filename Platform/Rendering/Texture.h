#pragma once
// An image in memory (RGBA, 8 bits a channel), drawn by any renderer. The pixels stay on the CPU side;
// each renderer uploads its own copy on first use.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Rendering/Color.h"

namespace Platform::Rendering {

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Transparent black.
    static std::shared_ptr<Texture> Create(int width, int height);
    // PNG, JPEG, BMP...; throws IOException when the file cannot be read as an image.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // Image bytes from outside (an avatar, a download): PNG or JPEG only, at most MaxDecodedSide pixels on
    // each side by their header, checked before anything is decoded. Throws ArgumentException otherwise.
    static std::shared_ptr<Texture> Decode(const void* data, std::size_t size);
    static constexpr int MaxDecodedSide = 4096;
    // Decode, then averaged down to at most `maxSide` pixels on each side (its aspect kept) when larger, so
    // only a picture of the size it is shown at stays in memory; the full-size decode lives only during
    // the call.
    static std::shared_ptr<Texture> DecodeToFit(const void* data, std::size_t size, int maxSide);
    // Sets the decoders up; called on the main thread before Decode or DecodeToFit runs on another, so two
    // threads never race the decoders' one-time set-up.
    static void PrepareDecoders() noexcept;
    // Width and height an encoded PNG or JPEG declares; false when the header is not one or is cut short.
    static bool PeekSize(const void* data, std::size_t size, int& width, int& height) noexcept;

    int Width() const noexcept;
    int Height() const noexcept;
    // Out-of-range coordinates read as transparent black.
    Pixel GetPixel(int x, int y) const noexcept;
    void SetPixel(int x, int y, Pixel value) noexcept;
    // Throws IOException on failure.
    void SavePng(const std::string& path) const;
    // Marks the pixels changed, so renderers upload them again.
    void Touch() noexcept { ++version; }
    std::uint64_t Version() const noexcept { return version; }
    // Unique in the process, unlike addresses.
    std::uint64_t Id() const noexcept { return id; }

    struct Impl;
    Impl& Internal() const noexcept { return *impl; }
    explicit Texture(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl;
    std::uint64_t version = 0;
    std::uint64_t id;
};

} // namespace Platform::Rendering
