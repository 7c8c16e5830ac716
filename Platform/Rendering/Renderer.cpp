#include "Platform/Rendering/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Rendering/SdlTexture.h"

namespace Platform::Rendering {

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // software target, else null
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::vector<SDL_Vertex> vertices;
    std::uint64_t uploads = 0;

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
                ++uploads;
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
        ++frame;
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
    if (width <= 0 || height <= 0) throw System::ArgumentOutOfRangeException("A surface needs a positive size.");
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer)
        throw System::InvalidOperationException(std::string("Cannot create a software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

namespace {
// Without a GPU device node, SDL's OpenGL renderer runs on a software GL driver: SDL's own software renderer
// draws the same pictures with a fraction of its memory and start-up time. The choice is logged once.
bool OnlySoftwareGl() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 ||
            entry.path().filename().string().rfind("card", 0) == 0)
            return false;
    return true;
}
} // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    auto impl = std::make_unique<Impl>();
    const bool software = OnlySoftwareGl();
    if (software) {
        // The software renderer draws into the window's surface; left to itself SDL would back that surface
        // with a GL texture, loading the software GL driver (60 MB, a dozen threads) for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, 0);
    if (impl->renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(impl->renderer, &info);
        Debug::Log(std::string("Renderer: ") + (info.name ? info.name : "?") +
                   (software ? " (no GPU device: the software renderer)" : ""));
    }
    if (!impl->renderer)
        throw System::InvalidOperationException(std::string("Cannot create a window renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::Width() const noexcept {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return w;
}

int Renderer::Height() const noexcept {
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

void Renderer::Clear(Color color) {
    SDL_RenderSetClipRect(impl->renderer, nullptr);
    SDL_SetRenderDrawColor(impl->renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderClear(impl->renderer);
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        const Texture* texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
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
    Pixel c{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
    if (c.a == 0) return;
    // Upright rectangles (nearly every quad of a UI) go through the blitter, much faster than triangles.
    bool upright = corners[0].x == corners[1].x && corners[1].y == corners[2].y && corners[2].x == corners[3].x &&
                   corners[3].y == corners[0].y && corners[3].x > corners[0].x && corners[1].y > corners[0].y &&
                   uv.width > 0 && uv.height > 0;
    if (upright) {
        Vector2 a = CanvasToPixel(corners[1]), b = CanvasToPixel(corners[3]);
        SDL_FRect dst{a.x, a.y, b.x - a.x, b.y - a.y};
        if (!texture) {
            SDL_SetRenderDrawBlendMode(impl->renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(impl->renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(impl->renderer, &dst);
            return;
        }
        SDL_Texture* t = impl->Upload(*texture);
        if (!t) return;
        int iw = static_cast<int>(std::lround(dst.w)), ih = static_cast<int>(std::lround(dst.h));
        bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        if (whole && (iw != texture->Width() || ih != texture->Height()) && iw > 0 && ih > 0 && iw * ih <= 1 << 20) {
            if (SDL_Texture* copy = impl->ScaledCopy(*texture, iw, ih)) {
                SDL_FRect exact{dst.x, dst.y, static_cast<float>(iw), static_cast<float>(ih)};
                SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(copy, c.a);
                SDL_RenderCopyF(impl->renderer, copy, nullptr, &exact);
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

void Renderer::SetClip(const Rect* r) {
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
    SDL_RenderPresent(impl->renderer);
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

} // namespace Platform::Rendering
