#include "Platform/Rendering/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>

#include "Common/System/Exception.h"
#include "Platform/Rendering/SdlTexture.h"

namespace Platform::Rendering {

Texture::Impl::~Impl() {
    if (uploaded && !uploadedFor.expired()) SDL_DestroyTexture(uploaded);
    if (surface) SDL_FreeSurface(surface);
}

namespace {
// Atomic: pictures from outside (the image picker) are decoded on worker threads.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> last{0};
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

bool Texture::PeekSize(const void* data, std::size_t size, int& width, int& height) noexcept {
    const auto* b = static_cast<const std::uint8_t*>(data);
    auto be16 = [b](std::size_t i) { return (b[i] << 8) | b[i + 1]; };
    auto be32 = [b](std::size_t i) {
        return (static_cast<std::uint32_t>(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
    };
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!b) return false;
    if (size >= 24 && std::equal(png, png + 8, b) && std::equal(b + 12, b + 16, "IHDR")) {
        std::uint32_t w = be32(16), h = be32(20);
        if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    // JPEG: walk the segments to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
    std::size_t i = 2;
    while (i + 4 <= size) {
        if (b[i] != 0xFF) return false;
        std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {
            ++i; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2; // no length
            continue;
        }
        std::size_t length = static_cast<std::size_t>(be16(i + 2));
        if (length < 2) return false;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > size || length < 7) return false;
            height = be16(i + 5);
            width = be16(i + 7);
            return width > 0 && height > 0;
        }
        if (marker == 0xD9 || marker == 0xDA) return false; // end or scan data before any frame header
        i += 2 + length;
    }
    return false;
}

std::shared_ptr<Texture> Texture::Decode(const void* data, std::size_t size) {
    int w = 0, h = 0;
    if (!PeekSize(data, size, w, h)) throw System::ArgumentException("The data is not a PNG or JPEG image.");
    if (w > MaxDecodedSide || h > MaxDecodedSide)
        throw System::ArgumentException("The image is larger than " + std::to_string(MaxDecodedSide) +
                                        " pixels on a side.");
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw System::ArgumentException("The image data is too large.");
    // Only the decoder the header names is called: the typed loader would still run every format's
    // detector, and the SVG one accepts JPEG bytes with "<svg" inside.
    const bool png = static_cast<const std::uint8_t*>(data)[0] == 0x89;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = nullptr;
    if (rw) {
        decoded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
    }
    auto texture = WrapSurface(decoded);
    if (!texture) throw System::ArgumentException(std::string("The data is not an image: ") + IMG_GetError());
    // The decoder's view, not the header's, decides in the end.
    if (texture->Width() > MaxDecodedSide || texture->Height() > MaxDecodedSide)
        throw System::ArgumentException("The image is larger than " + std::to_string(MaxDecodedSide) +
                                        " pixels on a side.");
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
