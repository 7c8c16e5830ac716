#include "Platform/Rendering/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Rendering/SdlTexture.h"
#include "Platform/Rendering/SoftwareRaster.h"

namespace Platform::Rendering {

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr; // SDL draws (a GPU, or a surface layout of its own); null when we draw
    SDL_Surface* surface = nullptr;   // software target, else null
    SDL_Window* window = nullptr;     // drawn through its surface when `renderer` is null
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::vector<SDL_Vertex> vertices;
    std::uint64_t uploads = 0, copies = 0, copiesGone = 0;

    // Our own drawing into 32-bit pixels: the software surface, or the window's surface without a GPU.
    detail::SoftwareRaster raster;
    bool swapRedBlue = false;
    // The frame's clear waits for the first drawing: an opaque picture over the whole output skips it.
    bool clearPending = false;
    Pixel clearColor;
    std::vector<detail::PixelRect> regions;  // of this frame, when not the whole output
    std::optional<detail::PixelRect> region; // the one being drawn
    std::vector<SDL_Rect> updated;
    std::vector<detail::RasterVertex> rasterVertices;

    // Pictures made once at the size they are drawn (a texture region resampled, a sliced picture
    // composed, a turned one), once they have held still for a few frames in a row: a 1:1 copy draws several
    // times faster than resampling every frame, and something slowly growing or turning makes no copy it
    // would use for a frame or two. Entries unused for a whole frame go; after a frame limited to a region,
    // so do those that were last drawn inside it and not again (what is outside it may still be on the screen).
    static constexpr int HoldFrames = 4;
    struct Prepared {
        std::uint64_t key;
        int width, height;
        std::uint64_t lastFrame;
        int held;                // frames drawn in a row at this key
        detail::PixelRect where; // on the output, when last drawn
        bool made = false, opaque = false;
        detail::PixelRect clear; // its clear middle
        std::vector<std::uint32_t> pixels;
        detail::Bitmap Bitmap() { return {pixels.data(), width, height, width}; }
    };
    std::vector<Prepared> prepared;
    // Pixels of copies that went, for the next copies made: a pulsing button makes copies at the ends of
    // each swing, and an unchanged scene must not allocate.
    static constexpr std::size_t MaxSpare = 8, MaxSparePixels = 1 << 20;
    std::vector<std::vector<std::uint32_t>> spare = [] {
        std::vector<std::vector<std::uint32_t>> v;
        v.reserve(MaxSpare);
        return v;
    }();
    void Release(std::vector<std::uint32_t>& pixels) {
        if (spare.size() < MaxSpare && pixels.capacity() > 0 && pixels.capacity() <= MaxSparePixels)
            spare.push_back(std::move(pixels));
        pixels = {};
    }
    // `pixels` made to hold `count` without allocating when a spare one can.
    void Reuse(std::vector<std::uint32_t>& pixels, std::size_t count) {
        if (pixels.capacity() >= count) return;
        for (std::size_t i = 0; i < spare.size(); ++i)
            if (spare[i].capacity() >= count) {
                pixels.swap(spare[i]);
                spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    long long madeThisFrame = 0; // pixels
    std::vector<std::uint32_t> cellPixels;

    // Copies of textures drawn at another size, made once the size has held for two frames: a 1:1 copy
    // blends several times faster than a scaled one. Unused entries go at the end of the next frame.
    struct Scaled {
        std::uint64_t texture, version;
        int width, height;
        std::uint64_t lastFrame;
        SDL_Texture* copy = nullptr;
    };
    std::vector<Scaled> scaled;
    std::uint64_t frame = 0;

    ~Impl() {
        for (auto& s : scaled)
            if (s.copy) SDL_DestroyTexture(s.copy);
        life.reset(); // textures forget their copies: SDL frees them with the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    SDL_Texture* Upload(const Texture& texture) {
        Texture::Impl& t = texture.Internal();
        std::shared_ptr<void> owner = t.uploadedFor.lock();
        if (t.uploaded && owner == life && t.uploadedVersion == texture.Version()) return t.uploaded;
        if (t.uploaded && owner == life) {
            SDL_UpdateTexture(t.uploaded, nullptr, t.surface->pixels, t.surface->pitch);
        } else {
            if (t.uploaded && owner) SDL_DestroyTexture(t.uploaded);
            t.uploaded = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.surface->w,
                                           t.surface->h);
            if (!t.uploaded) return nullptr;
            SDL_UpdateTexture(t.uploaded, nullptr, t.surface->pixels, t.surface->pitch);
            SDL_SetTextureBlendMode(t.uploaded, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.uploaded, SDL_ScaleModeLinear);
            t.uploadedFor = life;
        }
        t.uploadedVersion = texture.Version();
        ++uploads;
        return t.uploaded;
    }

    // The copy of `texture` at width x height when there is (or now can be) one; null otherwise.
    SDL_Texture* ScaledCopy(const Texture& texture, int width, int height) {
        constexpr std::size_t MaxEntries = 256;
        for (auto& s : scaled) {
            if (s.texture != texture.Id() || s.width != width || s.height != height) continue;
            if (s.copy && s.version != texture.Version()) {
                SDL_DestroyTexture(s.copy);
                s.copy = nullptr;
            }
            if (!s.copy && s.lastFrame + 1 == frame) s.copy = Make(texture, width, height);
            s.version = texture.Version();
            s.lastFrame = frame;
            return s.copy;
        }
        if (scaled.size() < MaxEntries) scaled.push_back({texture.Id(), texture.Version(), width, height, frame});
        return nullptr;
    }

    SDL_Texture* Make(const Texture& texture, int width, int height) {
        SDL_Surface* src = texture.Internal().surface;
        SDL_Surface* tmp = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!tmp) return nullptr;
        SDL_Texture* copy = nullptr;
        if (SDL_SoftStretchLinear(src, nullptr, tmp, nullptr) == 0) {
            copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
            if (copy) {
                SDL_UpdateTexture(copy, nullptr, tmp->pixels, tmp->pitch);
                SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
                ++copies;
            }
        }
        SDL_FreeSurface(tmp);
        return copy;
    }

    void EndFrame() {
        std::erase_if(scaled, [this](const Scaled& s) {
            if (s.lastFrame + 1 >= frame) return false;
            if (s.copy) SDL_DestroyTexture(s.copy);
            return true;
        });
        // A frame limited to a region draws everything it overlaps: a picture last drawn there and not now
        // has gone from there. The edges are left out, where rounding may widen a picture by a pixel.
        auto gone = [this](const Prepared& p) {
            if (regions.empty()) return p.lastFrame + 1 < frame;
            if (p.lastFrame == frame) return false;
            for (const auto& r : regions)
                if (p.where.x0 + 1 < r.x1 && r.x0 < p.where.x1 - 1 && p.where.y0 + 1 < r.y1 && r.y0 < p.where.y1 - 1)
                    return true;
            return false;
        };
        for (auto& p : prepared)
            if (gone(p)) {
                if (p.made) ++copiesGone;
                Release(p.pixels);
            }
        std::erase_if(prepared, gone);
        regions.clear();
        region.reset();
        madeThisFrame = 0;
        ++frame;
    }

    // --- our own drawing ---

    SDL_Surface* RasterSurface() const {
        if (surface) return surface;
        return window ? SDL_GetWindowSurface(window) : nullptr;
    }

    detail::Bitmap BitmapOf(const Texture& texture) {
        Texture::Impl& t = texture.Internal();
        if (t.uploadedFor.lock() != life || t.uploadedVersion != texture.Version()) {
            t.uploadedFor = life;
            t.uploadedVersion = texture.Version();
            ++uploads; // first use, or changed pixels
        }
        return {static_cast<std::uint32_t*>(t.surface->pixels), t.surface->w, t.surface->h, t.surface->pitch / 4};
    }

    static bool Opaque(const Texture& texture) {
        Texture::Impl& t = texture.Internal();
        if (t.opaqueVersion != texture.Version()) {
            t.opaque = detail::SoftwareRaster::Opaque(
                {static_cast<std::uint32_t*>(t.surface->pixels), t.surface->w, t.surface->h, t.surface->pitch / 4});
            t.opaqueVersion = texture.Version();
        }
        return t.opaque;
    }

    static detail::PixelRect ClearMiddle(const Texture& texture) {
        Texture::Impl& t = texture.Internal();
        if (t.clearVersion != texture.Version()) {
            const detail::PixelRect c = detail::SoftwareRaster::ClearMiddle(
                {static_cast<std::uint32_t*>(t.surface->pixels), t.surface->w, t.surface->h, t.surface->pitch / 4});
            t.clear[0] = c.x0;
            t.clear[1] = c.y0;
            t.clear[2] = c.x1;
            t.clear[3] = c.y1;
            t.clearVersion = texture.Version();
        }
        return {t.clear[0], t.clear[1], t.clear[2], t.clear[3]};
    }

    // Before drawing into `area`: the pending clear is dropped when this drawing covers the whole output
    // opaquely (`opaque` is asked only then), drawn otherwise.
    template <class IsOpaque>
    void BeforeDrawing(const detail::PixelRect& area, IsOpaque&& opaque) {
        if (!clearPending) return;
        clearPending = false;
        const detail::PixelRect whole = FrameArea();
        if (area.Covers(whole) && raster.Clip().Covers(whole) && opaque()) return;
        const detail::PixelRect clip = raster.Clip();
        raster.SetClip(&whole);
        raster.Fill(whole, clearColor, false);
        raster.SetClip(&clip);
    }
    detail::PixelRect FrameArea() const {
        return region ? *region : detail::PixelRect{0, 0, raster.Target().width, raster.Target().height};
    }
    void BeforeDrawing() {
        BeforeDrawing(detail::PixelRect{}, [] { return false; });
    }

    // The picture with this key at width x height, made now when the key was drawn at that size in the
    // frame before; null until then.
    template <class Make>
    Prepared* Prepare(std::uint64_t key, int width, int height, const detail::PixelRect& where, Make&& make) {
        constexpr std::size_t MaxEntries = 512;
        const SDL_Surface* out = RasterSurface();
        if (width <= 0 || height <= 0 || !out ||
            static_cast<long long>(width) * height > static_cast<long long>(out->w) * out->h)
            return nullptr;
        for (auto& p : prepared) {
            if (p.key != key || p.width != width || p.height != height) continue;
            // A frame makes a sixteenth of a screenful of copies at most (a large picture alone), the rest wait
            // for the next: when a hand of cards comes to rest at once, their copies come over a few frames
            // instead of stalling one.
            const long long area = static_cast<long long>(width) * height;
            if (p.lastFrame + 1 == frame)
                ++p.held;
            else if (p.lastFrame != frame)
                p.held = 1;
            if (!p.made && p.held >= HoldFrames &&
                (madeThisFrame == 0 || madeThisFrame + area <= static_cast<long long>(out->w) * out->h / 16)) {
                madeThisFrame += area;
                Reuse(p.pixels, static_cast<std::size_t>(area));
                make(p.pixels);
                p.opaque = detail::SoftwareRaster::Opaque(p.Bitmap());
                p.clear = p.opaque ? detail::PixelRect{} : detail::SoftwareRaster::ClearMiddle(p.Bitmap());
                p.made = true;
                ++copies;
            }
            // One picture drawn at several places in a frame (alike cards) is at all of them.
            p.where = p.lastFrame == frame
                          ? detail::PixelRect{std::min(p.where.x0, where.x0), std::min(p.where.y0, where.y0),
                                              std::max(p.where.x1, where.x1), std::max(p.where.y1, where.y1)}
                          : where;
            p.lastFrame = frame;
            return p.made ? &p : nullptr;
        }
        if (prepared.size() < MaxEntries)
            prepared.push_back({key, width, height, frame, 1, where, false, false, {}, {}});
        return nullptr;
    }
};

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) noexcept { return (h ^ v) * 0x100000001b3ull + (h >> 29); }
std::uint64_t Mix(std::uint64_t h, float f) noexcept {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Mix(h, static_cast<std::uint64_t>(bits));
}

Pixel ToPixel(Color color) {
    return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

// Pixel edges rounded one by one, so rectangles that share an edge in the canvas share it on the screen.
detail::PixelRect Snap(Vector2 topLeft, Vector2 bottomRight) {
    return {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
            static_cast<int>(std::lround(bottomRight.x)), static_cast<int>(std::lround(bottomRight.y))};
}

bool Upright(const Vector2 (&c)[4]) {
    return c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y && c[3].x > c[0].x &&
           c[1].y > c[0].y;
}

} // namespace

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
    if (width <= 0 || height <= 0) throw System::ArgumentOutOfRangeException("A surface needs a positive size.");
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface)
        throw System::InvalidOperationException(std::string("Cannot create a software surface: ") + SDL_GetError());
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

namespace {
// Without a GPU device node, SDL's OpenGL renderer runs on a software GL driver: drawing on the CPU into the
// window's own surface gives the same pictures with a fraction of its memory and start-up time. The choice
// is logged once.
bool OnlySoftwareGl() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 ||
            entry.path().filename().string().rfind("card", 0) == 0)
            return false;
    return true;
}

// Whether we can draw into the surface: 32 bits, 8 a channel, red-green-blue or blue-green-red in memory.
std::optional<bool> SwapsRedBlue(const SDL_Surface* s) {
    if (!s || !s->format || s->format->BytesPerPixel != 4 || s->format->Gmask != 0xff00u) return std::nullopt;
    if (s->format->Rmask == 0xffu && s->format->Bmask == 0xff0000u) return false;
    if (s->format->Rmask == 0xff0000u && s->format->Bmask == 0xffu) return true;
    return std::nullopt;
}
} // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    auto impl = std::make_unique<Impl>();
    const bool software = OnlySoftwareGl();
    std::string name;
    if (software) {
        // Left to itself SDL would back the window's surface with a GL texture, loading the software GL
        // driver (60 MB, a dozen threads) for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (auto swap = SwapsRedBlue(SDL_GetWindowSurface(window))) {
            impl->window = window;
            impl->swapRedBlue = *swap;
            name = "own software drawing into the window surface";
        } else {
            impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!impl->window && !impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl->window && !impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, 0);
    if (impl->renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(impl->renderer, &info);
        name = info.name ? info.name : "?";
        SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    }
    if (!impl->window && !impl->renderer)
        throw System::InvalidOperationException(std::string("Cannot create a window renderer: ") + SDL_GetError());
    Debug::Log("Renderer: " + name + (software ? " (no GPU device)" : ""));
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::Width() const noexcept {
    if (!impl->renderer) {
        const SDL_Surface* s = impl->RasterSurface();
        return s ? s->w : 0;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return w;
}

int Renderer::Height() const noexcept {
    if (!impl->renderer) {
        const SDL_Surface* s = impl->RasterSurface();
        return s ? s->h : 0;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return h;
}

bool Renderer::IsSoftware() const noexcept { return impl->surface != nullptr; }

void Renderer::SetCanvasSize(Vector2 size) {
    canvas = {size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1};
    float w = static_cast<float>(Width()), h = static_cast<float>(Height());
    scale = std::min(w / canvas.x, h / canvas.y);
    if (!(scale > 0)) scale = 1;
    offset = {(w - canvas.x * scale) / 2, (h - canvas.y * scale) / 2};
}

void Renderer::SetFrameRegion(const Rect* r) { SetFrameRegions(r, r ? 1 : 0); }

void Renderer::SetFrameRegions(const Rect* rects, int count) {
    impl->regions.clear();
    impl->region.reset();
    if (!rects || count <= 0 || impl->renderer) return;
    for (int i = 0; i < count; ++i) {
        const Rect& r = rects[i];
        // A pixel more on each side: graphics' edges are rounded to pixels one by one.
        detail::PixelRect p = Snap(CanvasToPixel({r.x, r.y + r.height}), CanvasToPixel({r.x + r.width, r.y}));
        impl->regions.push_back(
            {std::max(0, p.x0 - 1), std::max(0, p.y0 - 1), std::min(Width(), p.x1 + 1), std::min(Height(), p.y1 + 1)});
    }
    impl->region = impl->regions.front();
}

void Renderer::SelectFrameRegion(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= impl->regions.size()) return;
    if (impl->raster.Target().pixels) impl->BeforeDrawing(); // the last region's clear, if nothing drew there
    impl->region = impl->regions[static_cast<std::size_t>(index)];
}

bool Renderer::KeepsPicture() const noexcept { return !impl->renderer; }

void Renderer::Clear(Color color) {
    if (!impl->renderer) {
        SDL_Surface* s = impl->RasterSurface();
        impl->raster.Begin(s ? detail::Bitmap{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}
                             : detail::Bitmap{},
                           impl->swapRedBlue);
        if (impl->region) impl->raster.SetClip(&*impl->region);
        impl->clearPending = true;
        impl->clearColor = ToPixel(color);
        return;
    }
    SDL_RenderSetClipRect(impl->renderer, nullptr);
    SDL_SetRenderDrawColor(impl->renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderClear(impl->renderer);
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        const Texture* texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!impl->renderer) {
        if (!impl->raster.Target().pixels) return;
        impl->BeforeDrawing();
        auto& out = impl->rasterVertices;
        out.resize(static_cast<std::size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) {
            Vector2 p = CanvasToPixel(vertices[i].position);
            out[i] = {p.x, p.y, vertices[i].color, vertices[i].uv.x, vertices[i].uv.y};
        }
        detail::Bitmap source;
        if (texture) source = impl->BitmapOf(*texture);
        impl->raster.Triangles(out.data(), vertexCount, indices, indexCount, texture ? &source : nullptr);
        return;
    }
    SDL_Texture* sdlTexture = texture ? impl->Upload(*texture) : nullptr;
    if (texture && !sdlTexture) return;
    if (sdlTexture) {
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255); // the vertex colours tint here
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    auto& out = impl->vertices;
    out.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        Vector2 p = CanvasToPixel(vertices[i].position);
        const Pixel& c = vertices[i].color;
        out[i] = SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {vertices[i].uv.x, vertices[i].uv.y}};
    }
    SDL_RenderGeometry(impl->renderer, sdlTexture, out.data(), vertexCount, indices, indexCount);
}

void Renderer::DrawQuad(const Vector2 (&corners)[4], Color color, const Texture* texture, Rect uv) {
    const Pixel c = ToPixel(color);
    if (c.a == 0) return;
    const bool upright = Upright(corners) && uv.width > 0 && uv.height > 0;
    if (!impl->renderer) {
        if (!impl->raster.Target().pixels) return;
        detail::Bitmap source;
        detail::TexelRect region;
        if (texture) {
            source = impl->BitmapOf(*texture);
            const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
            region = {uv.x * w, uv.y * h, uv.width * w, uv.height * h};
        }
        // The size on the screen, and the texture region resampled once to it when it holds.
        int width = 0, height = 0;
        float x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            Vector2 p = CanvasToPixel(corners[i]);
            x[i] = p.x;
            y[i] = p.y;
        }
        // Where it lands: the snapped rectangle, or the pixels around the turned one.
        const detail::PixelRect box =
            upright ? Snap(CanvasToPixel(corners[1]), CanvasToPixel(corners[3]))
                    : detail::PixelRect{static_cast<int>(std::floor(std::min({x[0], x[1], x[2], x[3]}))),
                                        static_cast<int>(std::floor(std::min({y[0], y[1], y[2], y[3]}))),
                                        static_cast<int>(std::ceil(std::max({x[0], x[1], x[2], x[3]}))),
                                        static_cast<int>(std::ceil(std::max({y[0], y[1], y[2], y[3]})))};
        if (upright) {
            width = box.Width();
            height = box.Height();
        } else {
            width = static_cast<int>(std::lround(std::hypot(x[3] - x[0], y[3] - y[0])));
            height = static_cast<int>(std::lround(std::hypot(x[1] - x[0], y[1] - y[0])));
        }
        Impl::Prepared* copy = nullptr;
        if (texture && uv.width > 0 && uv.height > 0 &&
            (std::abs(region.width - static_cast<float>(width)) > 0.01f ||
             std::abs(region.height - static_cast<float>(height)) > 0.01f)) {
            std::uint64_t key = Mix(Mix(texture->Id(), texture->Version()), region.x);
            key = Mix(Mix(Mix(key, region.y), region.width), region.height);
            copy = impl->Prepare(key, width, height, box, [&](std::vector<std::uint32_t>& out) {
                impl->raster.Resample(source, region, width, height, out);
            });
        }
        detail::Bitmap drawn = copy ? copy->Bitmap() : source;
        detail::TexelRect drawnRegion =
            copy ? detail::TexelRect{0, 0, static_cast<float>(width), static_cast<float>(height)} : region;
        if (upright) {
            const detail::PixelRect& dest = box;
            if (dest.Empty()) return;
            impl->BeforeDrawing(
                dest, [&] { return c.a == 255 && (!texture || (copy ? copy->opaque : Impl::Opaque(*texture))); });
            if (!texture)
                impl->raster.Fill(dest, c);
            else
                impl->raster.Draw(drawn, drawnRegion, dest, c, !(copy && copy->opaque && c.a == 255));
            return;
        }
        // Pixels over a glow's or a shadow's clear middle are passed over. Read before the turned copy is
        // prepared: preparing may grow the entries and move the one copy points at.
        const detail::PixelRect clear = !texture ? detail::PixelRect{}
                                        : copy   ? copy->clear
                                                 : Impl::ClearMiddle(*texture);
        // Turned (or sheared): once it holds still, a copy of it turned is made and drawn 1:1, so a fan of
        // cards costs a few blits. Its key is the corners relative to the whole pixel they start from.
        Impl::Prepared* turned = nullptr;
        if (texture && !box.Empty()) {
            std::uint64_t key = Mix(Mix(Mix(texture->Id(), texture->Version()), region.x), region.y);
            key = Mix(Mix(Mix(key, region.width), region.height), static_cast<std::uint64_t>(0x7475726eu));
            for (int i = 0; i < 4; ++i) {
                key = Mix(key, static_cast<std::uint64_t>(std::lround((x[i] - static_cast<float>(box.x0)) * 16)));
                key = Mix(key, static_cast<std::uint64_t>(std::lround((y[i] - static_cast<float>(box.y0)) * 16)));
            }
            turned = impl->Prepare(key, box.Width(), box.Height(), box, [&](std::vector<std::uint32_t>& out) {
                out.assign(static_cast<std::size_t>(box.Width()) * static_cast<std::size_t>(box.Height()), 0);
                detail::SoftwareRaster into;
                into.Begin({out.data(), box.Width(), box.Height(), box.Width()}, false);
                float lx[4], ly[4];
                for (int i = 0; i < 4; ++i) {
                    lx[i] = x[i] - static_cast<float>(box.x0);
                    ly[i] = y[i] - static_cast<float>(box.y0);
                }
                into.Quad(lx, ly, &drawn, drawnRegion, Pixel{255, 255, 255, 255}, false);
            });
        }
        impl->BeforeDrawing();
        if (turned) {
            impl->raster.Draw(turned->Bitmap(),
                              {0, 0, static_cast<float>(box.Width()), static_cast<float>(box.Height())}, box, c);
            return;
        }
        impl->raster.Quad(x, y, texture ? &drawn : nullptr, drawnRegion, c, true, clear);
        return;
    }
    // Upright rectangles (nearly every quad of a UI) go through the blitter, much faster than triangles.
    if (upright) {
        detail::PixelRect snapped = Snap(CanvasToPixel(corners[1]), CanvasToPixel(corners[3]));
        if (snapped.Empty()) return;
        SDL_FRect dst{static_cast<float>(snapped.x0), static_cast<float>(snapped.y0),
                      static_cast<float>(snapped.Width()), static_cast<float>(snapped.Height())};
        if (!texture) {
            SDL_SetRenderDrawBlendMode(impl->renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(impl->renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(impl->renderer, &dst);
            return;
        }
        SDL_Texture* t = impl->Upload(*texture);
        if (!t) return;
        int iw = snapped.Width(), ih = snapped.Height();
        bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        if (whole && (iw != texture->Width() || ih != texture->Height()) && iw * ih <= 1 << 20) {
            if (SDL_Texture* copy = impl->ScaledCopy(*texture, iw, ih)) {
                SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(copy, c.a);
                SDL_RenderCopyF(impl->renderer, copy, nullptr, &dst);
                return;
            }
        }
        float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        SDL_Rect src{static_cast<int>(uv.x * w + 0.5f), static_cast<int>(uv.y * h + 0.5f),
                     std::max(1, static_cast<int>(uv.width * w + 0.5f)),
                     std::max(1, static_cast<int>(uv.height * h + 0.5f))};
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopyF(impl->renderer, t, &src, &dst);
        return;
    }
    // uv's y runs down the texture while the corners run up the canvas.
    Vertex v[4] = {{corners[0], c, {uv.x, uv.y + uv.height}},
                   {corners[1], c, {uv.x, uv.y}},
                   {corners[2], c, {uv.x + uv.width, uv.y}},
                   {corners[3], c, {uv.x + uv.width, uv.y + uv.height}}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(v, 4, indices, 6, texture);
}

void Renderer::DrawCells(const Vector2 (&corners)[4], Color color, const Texture& texture, const Cell* cells,
                         int count) {
    const Pixel c = ToPixel(color);
    if (c.a == 0 || count <= 0) return;
    auto cellCorners = [&](const Rect& part, Vector2(&out)[4]) {
        Vector2 o = corners[0], ex = corners[3] - corners[0], ey = corners[1] - corners[0];
        auto at = [&](float fx, float fy) { return o + ex * fx + ey * fy; };
        out[0] = at(part.x, part.y);
        out[1] = at(part.x, part.y + part.height);
        out[2] = at(part.x + part.width, part.y + part.height);
        out[3] = at(part.x + part.width, part.y);
    };
    if (!impl->renderer && Upright(corners)) {
        // Composed once at its size on the screen, then drawn as one picture.
        detail::PixelRect dest = Snap(CanvasToPixel(corners[1]), CanvasToPixel(corners[3]));
        if (dest.Empty() || !impl->raster.Target().pixels) return;
        const int width = dest.Width(), height = dest.Height();
        std::uint64_t key = Mix(Mix(texture.Id(), texture.Version()), static_cast<std::uint64_t>(count));
        for (int i = 0; i < count; ++i)
            for (float f : {cells[i].part.x, cells[i].part.y, cells[i].part.width, cells[i].part.height, cells[i].uv.x,
                            cells[i].uv.y, cells[i].uv.width, cells[i].uv.height})
                key = Mix(key, f);
        detail::Bitmap source = impl->BitmapOf(texture);
        // A cell's pixels inside the picture; neighbours share their rounded edges.
        auto cellRect = [&](const Rect& part) {
            return detail::PixelRect{static_cast<int>(std::lround(part.x * width)),
                                     static_cast<int>(std::lround((1 - part.y - part.height) * height)),
                                     static_cast<int>(std::lround((part.x + part.width) * width)),
                                     static_cast<int>(std::lround((1 - part.y) * height))};
        };
        auto regionOf = [&](const Rect& uv) {
            const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
            return detail::TexelRect{uv.x * w, uv.y * h, uv.width * w, uv.height * h};
        };
        Impl::Prepared* copy = impl->Prepare(key, width, height, dest, [&](std::vector<std::uint32_t>& out) {
            out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
            for (int i = 0; i < count; ++i) {
                detail::PixelRect r = cellRect(cells[i].part);
                r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width), std::min(r.y1, height)};
                if (r.Empty()) continue;
                impl->raster.Resample(source, regionOf(cells[i].uv), r.Width(), r.Height(), impl->cellPixels);
                for (int y = 0; y < r.Height(); ++y)
                    std::copy_n(impl->cellPixels.begin() + static_cast<std::ptrdiff_t>(y) * r.Width(), r.Width(),
                                out.begin() + static_cast<std::ptrdiff_t>(r.y0 + y) * width + r.x0);
            }
        });
        if (copy) {
            impl->BeforeDrawing(dest, [&] { return c.a == 255 && copy->opaque; });
            impl->raster.Draw(copy->Bitmap(), {0, 0, static_cast<float>(width), static_cast<float>(height)}, dest, c,
                              !(copy->opaque && c.a == 255));
            return;
        }
        impl->BeforeDrawing();
        for (int i = 0; i < count; ++i) {
            detail::PixelRect r = cellRect(cells[i].part);
            r = {r.x0 + dest.x0, r.y0 + dest.y0, r.x1 + dest.x0, r.y1 + dest.y0};
            if (!r.Empty()) impl->raster.Draw(source, regionOf(cells[i].uv), r, c);
        }
        return;
    }
    Vector2 quad[4];
    for (int i = 0; i < count; ++i) {
        cellCorners(cells[i].part, quad);
        DrawQuad(quad, color, &texture, cells[i].uv);
    }
}

void Renderer::SetClip(const Rect* r) {
    if (!impl->renderer) {
        const detail::PixelRect area = impl->FrameArea();
        if (!r) {
            impl->raster.SetClip(&area);
            return;
        }
        detail::PixelRect clip = Snap(CanvasToPixel({r->x, r->y + r->height}), CanvasToPixel({r->x + r->width, r->y}));
        clip = {std::max(clip.x0, area.x0), std::max(clip.y0, area.y0), std::min(clip.x1, area.x1),
                std::min(clip.y1, area.y1)};
        impl->raster.SetClip(&clip);
        return;
    }
    if (!r) {
        SDL_RenderSetClipRect(impl->renderer, nullptr);
        return;
    }
    Vector2 a = CanvasToPixel({r->x, r->y + r->height});
    Vector2 b = CanvasToPixel({r->x + r->width, r->y});
    SDL_Rect clip{static_cast<int>(a.x), static_cast<int>(a.y), std::max(0, static_cast<int>(b.x - a.x + 0.5f)),
                  std::max(0, static_cast<int>(b.y - a.y + 0.5f))};
    if (clip.w == 0 || clip.h == 0) clip = {-1, -1, 1, 1}; // an empty clip must still hide everything
    SDL_RenderSetClipRect(impl->renderer, &clip);
}

void Renderer::Present() {
    ++presents;
    presentedRegions = static_cast<int>(impl->regions.size());
    if (!impl->renderer) {
        if (impl->raster.Target().pixels) impl->BeforeDrawing(); // a frame that drew nothing is still cleared
        if (impl->window && !impl->regions.empty()) {
            impl->updated.clear();
            for (const auto& a : impl->regions)
                if (!a.Empty()) impl->updated.push_back({a.x0, a.y0, a.Width(), a.Height()});
            if (!impl->updated.empty())
                SDL_UpdateWindowSurfaceRects(impl->window, impl->updated.data(),
                                             static_cast<int>(impl->updated.size()));
        } else if (impl->window) {
            SDL_UpdateWindowSurface(impl->window);
        }
    } else {
        SDL_RenderPresent(impl->renderer);
    }
    impl->EndFrame();
}

Pixel Renderer::ReadPixel(int x, int y) const {
    SDL_Surface* s = impl->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Renderer::SavePng(const std::string& path) const {
    if (!impl->surface) throw System::IOException("Only a software surface can be saved.");
    if (IMG_SavePNG(impl->surface, path.c_str()) != 0)
        throw System::IOException("Cannot save " + path + ": " + IMG_GetError());
}

std::uint64_t Renderer::Uploads() const noexcept { return impl->uploads; }
std::uint64_t Renderer::Copies() const noexcept { return impl->copies; }
std::uint64_t Renderer::CopiesMadeOrGone() const noexcept { return impl->copies + impl->copiesGone; }

} // namespace Platform::Rendering
