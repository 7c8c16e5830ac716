#include "Platform/Rendering/Texture.h"

#include <SDL_image.h>

#include "Common/System/Exception.h"
#include "Platform/Rendering/SdlTexture.h"

namespace Platform::Rendering {

Texture::Impl::~Impl() {
    if (uploaded && !uploadedFor.expired()) SDL_DestroyTexture(uploaded);
    if (surface) SDL_FreeSurface(surface);
}

namespace {
std::uint64_t NextTextureId() {
    static std::uint64_t last = 0;
    return ++last;
}
} // namespace

Texture::Texture(std::unique_ptr<Impl> impl) : impl(std::move(impl)), id(NextTextureId()) {}
Texture::~Texture() = default;

std::shared_ptr<Texture> WrapSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != surface) SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    auto impl = std::make_unique<Texture::Impl>();
    impl->surface = rgba;
    return std::make_shared<Texture>(std::move(impl));
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    if (width <= 0 || height <= 0) throw System::ArgumentOutOfRangeException("A texture needs a positive size.");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw System::InvalidOperationException(std::string("Cannot create a texture: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, 0);
    return WrapSurface(s);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    auto texture = WrapSurface(IMG_Load(path.c_str()));
    if (!texture) throw System::IOException("Cannot read the image " + path + ": " + IMG_GetError());
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(const void* data, std::size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    auto texture = WrapSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!texture) throw System::ArgumentException(std::string("The data is not an image: ") + IMG_GetError());
    return texture;
}

int Texture::Width() const noexcept { return impl->surface->w; }
int Texture::Height() const noexcept { return impl->surface->h; }

Pixel Texture::GetPixel(int x, int y) const noexcept {
    SDL_Surface* s = impl->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Pixel value) noexcept {
    SDL_Surface* s = impl->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
    Touch();
}

void Texture::SavePng(const std::string& path) const {
    if (IMG_SavePNG(impl->surface, path.c_str()) != 0)
        throw System::IOException("Cannot save " + path + ": " + IMG_GetError());
}

} // namespace Platform::Rendering
