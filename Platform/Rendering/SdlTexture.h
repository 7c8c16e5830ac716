#pragma once
// Inside the platform layer only: the SDL side of a texture.
#include <SDL.h>

#include <memory>

#include "Platform/Rendering/Texture.h"

namespace Platform::Rendering {

struct Texture::Impl {
    SDL_Surface* surface = nullptr; // SDL_PIXELFORMAT_RGBA32
    // The copy uploaded to one renderer; forgotten (not freed) once that renderer is gone.
    SDL_Texture* uploaded = nullptr;
    std::weak_ptr<void> uploadedFor;
    std::uint64_t uploadedVersion = 0;
    // Whether every pixel has full alpha, as of `opaqueVersion`; worked out only when asked.
    std::uint64_t opaqueVersion = ~std::uint64_t{0};
    bool opaque = false;
    // Its clear middle (texels of zero alpha), as of `clearVersion`; worked out only when asked.
    std::uint64_t clearVersion = ~std::uint64_t{0};
    int clear[4] = {};
    ~Impl();
};

// Wraps an SDL surface (converted to RGBA32; the given surface is freed).
std::shared_ptr<Texture> WrapSurface(SDL_Surface* surface);

} // namespace Platform::Rendering
