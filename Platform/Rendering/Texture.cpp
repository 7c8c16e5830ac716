/*
 * Builds textures from blank canvases, image files and encoded bytes, and gives pixel access to
 * them, each holding one SDL surface in RGBA32. The ways in meet in WrapSurface, which takes over
 * a raw surface and converts it if needed, so the pixel code can count on four bytes a pixel.
 * Outside bytes first pass PeekSize and DecodeSurface, which check the header and sizes;
 * DecodeToFit then averages larger pictures down through Shrink. Raw surfaces have no owner until
 * they are wrapped, so the steps before that free them by hand on failure.
 */
#include "Platform/Rendering/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Rendering/SdlTexture.h"

namespace Platform::Rendering {

Texture::Impl::~Impl() {
    // SDL destroys a renderer's textures together with the renderer, so the uploaded copy is
    // released only while what it was uploaded for still lives; otherwise it would be freed twice.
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

// Takes ownership of `surface` in every case, so callers must not free or use it afterwards. Null
// passes through as null, which lets them check once for a failed load and a failed conversion
// alike.
std::shared_ptr<Texture> WrapSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The original goes before the null check, so a failed conversion does not leak it.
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

// `width` and `height` mean something only when the result is true: a JPEG frame with a zero side
// writes them and still returns false.
bool Texture::PeekSize(const void* data, std::size_t size, int& width, int& height) noexcept {
    const auto* b = static_cast<const std::uint8_t*>(data);
    auto be16 = [b](std::size_t i) { return (b[i] << 8) | b[i + 1]; };
    auto be32 = [b](std::size_t i) {
        // The top byte is widened to unsigned first, because a byte of 0x80 or more shifted by 24
        // would not fit a signed int.
        return (static_cast<std::uint32_t>(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
    };
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!b) return false;
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height read at 16 and 20.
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
            // Moves one byte only, so the second 0xFF is tried again as the start of a marker.
            ++i; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2; // no length
            continue;
        }
        // The length counts its own two bytes but not the marker's, so less than 2 is malformed
        // and the next segment starts at i + 2 + length: a segment at 2 with length 16 leads to
        // 20.
        std::size_t length = static_cast<std::size_t>(be16(i + 2));
        if (length < 2) return false;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Height sits at i + 5 and width at i + 7, two bytes each, so i + 9 bytes must be
            // present; a length of 7 covers itself, the precision byte and both sides.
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

namespace {

[[noreturn]] void ThrowTooLarge() {
    throw System::ArgumentException("The image is larger than " + std::to_string(Texture::MaxDecodedSide) +
                                    " pixels on a side.");
}

// The outside bytes as the decoder gives them (any SDL format); the caller frees the surface.
SDL_Surface* DecodeSurface(const void* data, std::size_t size) {
    int w = 0, h = 0;
    if (!Texture::PeekSize(data, size, w, h)) throw System::ArgumentException("The data is not a PNG or JPEG image.");
    if (w > Texture::MaxDecodedSide || h > Texture::MaxDecodedSide) ThrowTooLarge();
    // SDL takes the length as an int, so a larger size would be cut by the cast below.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw System::ArgumentException("The image data is too large.");
    // Only the decoder the header names is called: the typed loader would still run every format's
    // detector, and the SVG one accepts JPEG bytes with "<svg" inside.
    const bool png = static_cast<const std::uint8_t*>(data)[0] == 0x89;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = nullptr;
    if (rw) {
        decoded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        // The loaders leave the stream open, so it is closed here whether or not decoding worked.
        SDL_RWclose(rw);
    }
    if (!decoded) throw System::ArgumentException(std::string("The data is not an image: ") + IMG_GetError());
    // The decoder's view, not the header's, decides in the end.
    if (decoded->w > Texture::MaxDecodedSide || decoded->h > Texture::MaxDecodedSide) {
        SDL_FreeSurface(decoded);
        ThrowTooLarge();
    }
    return decoded;
}

// `source` averaged into an RGBA picture of `width` x `height`, each target pixel the mean of the source
// pixels over it, their colours weighted by alpha so that transparent ones lend no colour. The source is
// read a row at a time, converted to RGBA by SDL whatever its format: no full-size copy is made.
SDL_Surface* Shrink(SDL_Surface* source, int width, int height) {
    // Needs width <= source->w and height <= source->h, as DecodeToFit ensures: a target column
    // that no source pixel falls into would divide by a zero count below.
    const int sw = source->w, sh = source->h;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* row = SDL_CreateRGBSurfaceWithFormat(0, sw, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target || !row) {
        SDL_FreeSurface(target);
        SDL_FreeSurface(row);
        return nullptr;
    }
    // Copies colour and alpha as they are; blending would mix them with the cleared row.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    std::vector<int> column(static_cast<std::size_t>(sw));
    for (int x = 0; x < sw; ++x)
        column[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<std::int64_t>(x) * width / sw);
    // Per target column: red, green and blue times alpha, alpha, and the pixels counted.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 5, 0);
    for (int y = 0; y < sh; ++y) {
        SDL_FillRect(row, nullptr, 0); // a colour-keyed pixel is not copied: it reads as transparent
        SDL_Rect line{0, y, sw, 1};
        SDL_BlitSurface(source, &line, row, nullptr);
        const auto* p = static_cast<const std::uint8_t*>(row->pixels);
        for (int x = 0; x < sw; ++x, p += 4) {
            std::uint64_t* s = &sums[static_cast<std::size_t>(column[static_cast<std::size_t>(x)]) * 5];
            const std::uint64_t alpha = p[3];
            s[0] += p[0] * alpha;
            s[1] += p[1] * alpha;
            s[2] += p[2] * alpha;
            s[3] += alpha;
            s[4] += 1;
        }
        const int targetRow = static_cast<int>(static_cast<std::int64_t>(y) * height / sh);
        // A target row is written once its last source row is summed. With 5 rows shrunk to 2,
        // rows 0 to 2 map to 0 and rows 3 and 4 to 1, so output happens after rows 2 and 4.
        if (y + 1 < sh && static_cast<int>(static_cast<std::int64_t>(y + 1) * height / sh) == targetRow) continue;
        auto* out = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(targetRow) * target->pitch;
        for (int x = 0; x < width; ++x, out += 4) {
            std::uint64_t* s = &sums[static_cast<std::size_t>(x) * 5];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(s[3] == 0 ? 0 : (s[c] + s[3] / 2) / s[3]);
            // Alpha is averaged over the pixel count, colour over the alpha sum, both rounded to
            // nearest. An opaque pixel of red 200 beside a fully transparent one gives red (51000
            // + 127) / 255 = 200 and alpha (255 + 1) / 2 = 128.
            out[3] = static_cast<std::uint8_t>((s[3] + s[4] / 2) / s[4]);
            // The sums are reused, so they must be zero before the next target row begins.
            std::fill(s, s + 5, 0);
        }
    }
    SDL_FreeSurface(row);
    return target;
}

} // namespace

std::shared_ptr<Texture> Texture::Decode(const void* data, std::size_t size) {
    auto texture = WrapSurface(DecodeSurface(data, size));
    if (!texture) throw System::ArgumentException(std::string("The data is not an image: ") + SDL_GetError());
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeToFit(const void* data, std::size_t size, int maxSide) {
    if (maxSide <= 0) throw System::ArgumentOutOfRangeException("maxSide");
    SDL_Surface* decoded = DecodeSurface(data, size);
    const int longer = std::max(decoded->w, decoded->h);
    // A picture that already fits keeps its size; nothing is ever enlarged.
    if (longer <= maxSide) {
        auto texture = WrapSurface(decoded);
        if (!texture) throw System::ArgumentException(std::string("The data is not an image: ") + SDL_GetError());
        return texture;
    }
    // Scales both sides by maxSide / longer: 4000 x 1000 at 256 becomes 256 x 64. The lower clamp
    // keeps thin pictures valid, as 3000 x 5 would otherwise round down to a height of 0.
    auto fit = [&](int side) {
        return std::clamp(static_cast<int>(static_cast<std::int64_t>(side) * maxSide / longer), 1, maxSide);
    };
    SDL_Surface* shrunk = Shrink(decoded, fit(decoded->w), fit(decoded->h));
    // Shrink's result has its own pixels, so the full-size surface can go at once, even when
    // Shrink returned null; WrapSurface passes that null on to the check below.
    SDL_FreeSurface(decoded);
    auto texture = WrapSurface(shrunk);
    if (!texture) throw System::InvalidOperationException(std::string("Cannot create a texture: ") + SDL_GetError());
    return texture;
}

void Texture::PrepareDecoders() noexcept { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); }

int Texture::Width() const noexcept { return impl->surface->w; }
int Texture::Height() const noexcept { return impl->surface->h; }

Pixel Texture::GetPixel(int x, int y) const noexcept {
    SDL_Surface* s = impl->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    // Rows are stepped by the pitch, in bytes, since SDL may pad them beyond width * 4.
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
    // Reached only by writes inside the picture, so an ignored one causes no new upload. Code that
    // writes to the surface through Internal() has to call Touch itself.
    Touch();
}

void Texture::SavePng(const std::string& path) const {
    if (IMG_SavePNG(impl->surface, path.c_str()) != 0)
        throw System::IOException("Cannot save " + path + ": " + IMG_GetError());
}

} // namespace Platform::Rendering
