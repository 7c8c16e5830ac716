/*
 * Turns UTF-8 text into measurements and textures through SDL_ttf. Calls fetch a face by size and
 * style from the FontCache, which opens it on first use from font files held in memory. RenderText
 * produces the surface that Rasterize wraps as a texture and that Measure uses for wrapped text. A
 * missing font does not throw: callers get null, an empty size or a substitute line height.
 */
#include "Platform/Rendering/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Rendering/SdlFonts.h"
#include "Platform/Rendering/SdlTexture.h"

namespace Platform::Rendering {

namespace {

const char* FileOf(FontStyle style) {
    switch (style) {
    case FontStyle::Bold:
        return "DejaVuSans-Bold.ttf";
    case FontStyle::Italic:
        return "DejaVuSans-Oblique.ttf";
    case FontStyle::BoldItalic:
        return "DejaVuSans-BoldOblique.ttf";
    default:
        return "DejaVuSans.ttf";
    }
}

// The open faces of one engine (or of the process while none runs).
class FontCache {
public:
    static FontCache& Instance() { return Engine::CurrentServiceOrShared<FontCache>(); }
    // SDL_ttf counts its initialisations: each cache takes one and gives it back.
    FontCache() { ready = TTF_Init() == 0; }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    // Null entries are remembered failures and are skipped. Faces are closed before TTF_Quit,
    // which is called only if this cache's own TTF_Init succeeded, to keep the library's count
    // balanced.
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (ready) TTF_Quit();
    }

    TTF_Font* Get(int size, FontStyle style) {
        // Clamping before the key is built lets sizes 600 and 512 share one face, and 0 becomes 1.
        size = std::clamp(size, 1, 512);
        auto key = std::pair(size, static_cast<int>(style));
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = Open(size, style);
        if (!font && style != FontStyle::Normal) {
            // No file for the style: let SDL_ttf slant or embolden the regular face.
            font = Open(size, FontStyle::Normal);
            // This face was opened for this key alone, so styling it does not alter the cached
            // regular face.
            if (font)
                TTF_SetFontStyle(
                    font, (style == FontStyle::Bold || style == FontStyle::BoldItalic ? TTF_STYLE_BOLD : 0) |
                              (style == FontStyle::Italic || style == FontStyle::BoldItalic ? TTF_STYLE_ITALIC : 0));
        }
        if (!font && !warned) {
            warned = true;
            Debug::LogWarning("No DejaVu Sans font found: texts are not drawn.");
        }
        // A failure is stored as null too, so the directories are not searched again for this size
        // and style; a font installed later goes unnoticed by this cache.
        fonts[key] = font;
        return font;
    }

    // Counts surfaces rendered for Rasterize, not those rendered for measuring. It lives in the
    // cache, so another engine's cache has its own count.
    std::uint64_t rasterized = 0;

private:
    // Tries the directory from the environment first, then the system ones. A file that is absent,
    // unreadable or not accepted by SDL_ttf moves the search to the next directory.
    TTF_Font* Open(int size, FontStyle style) {
        if (!ready) return nullptr;
        std::vector<std::filesystem::path> dirs;
        if (const char* dir = std::getenv("ZUZEZ_FONT_DIR")) dirs.emplace_back(dir);
        dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
        dirs.emplace_back("/usr/share/fonts/dejavu");
        for (auto& dir : dirs) {
            auto path = dir / FileOf(style);
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) continue;
            // The face is read once into memory: opened from the file, every glyph would cost a seek and a
            // read, and each size would read it again.
            const std::vector<unsigned char>* data = FileData(path.string());
            if (!data) continue;
            // SDL reads these bytes in place without copying, so they must outlive the font. The 1
            // passed below hands the stream to SDL_ttf to close.
            SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
            if (TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr) return font;
        }
        return nullptr;
    }

    // The returned pointer stays valid as more files are added, because std::map does not move its
    // elements. Failures are not remembered here.
    const std::vector<unsigned char>* FileData(const std::string& path) {
        if (auto it = files.find(path); it != files.end()) return &it->second;
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return nullptr;
        // The 64 MiB limit also keeps the size within the int that SDL takes.
        if (bytes.empty() || bytes.size() > (64u << 20)) return nullptr;
        return &files.emplace(path, std::move(bytes)).first->second;
    }

    bool ready = false;
    bool warned = false;
    // The font files in memory; the fonts read from them and are closed first, in the destructor.
    std::map<std::string, std::vector<unsigned char>> files;
    std::map<std::pair<int, int>, TTF_Font*> fonts;
};

} // namespace

namespace detail {

// The caller owns the returned surface. Null means empty text, no font or a failed rendering.
SDL_Surface* RenderText(std::string_view utf8, int pixelSize, FontStyle style, Color color, int wrapWidth) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = FontCache::Instance().Get(pixelSize, style);
    if (!font) return nullptr;
    std::string text(utf8);
    SDL_Color c{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
    // A negative width would turn into a huge unsigned one, so it becomes 0, which breaks only at
    // newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) return nullptr;
    // Converts to bytes in R, G, B, A order on any platform. The first surface is freed whether or
    // not this succeeds.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

} // namespace detail

bool Fonts::Available() { return FontCache::Instance().Get(16, FontStyle::Normal) != nullptr; }

int Fonts::LineHeight(int pixelSize, FontStyle style) {
    TTF_Font* font = FontCache::Instance().Get(pixelSize, style);
    // Without a font the pixel size stands in, so layout still gets a usable line height.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

Vector2 Fonts::Measure(std::string_view utf8, int pixelSize, FontStyle style, int wrapWidth) {
    TTF_Font* font = FontCache::Instance().Get(pixelSize, style);
    if (!font) return {};
    if (utf8.empty()) return {0, static_cast<float>(TTF_FontHeight(font))};
    if (wrapWidth <= 0) {
        // Line by line, as the wrapped renderer breaks them.
        int width = 0, lines = 0;
        std::size_t start = 0;
        // The <= lets a trailing newline count as an empty last line: "a\n" measures as two lines.
        while (start <= utf8.size()) {
            std::size_t end = utf8.find('\n', start);
            if (end == std::string_view::npos) end = utf8.size();
            std::string line(utf8.substr(start, end - start));
            int w = 0, h = 0;
            if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
            width = std::max(width, w);
            ++lines;
            start = end + 1;
        }
        // Line skip separates the lines and the last adds its full height: height 20, skip 24 and
        // three lines give 68.
        int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    // Where words wrap is decided by SDL_ttf, so the text is really rendered and its surface
    // measured. This costs as much as drawing it.
    SDL_Surface* s = detail::RenderText(utf8, pixelSize, style, Color::White(), wrapWidth);
    if (!s) return {};
    Vector2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return size;
}

std::shared_ptr<Texture> Fonts::Rasterize(std::string_view utf8, int pixelSize, FontStyle style, int wrapWidth) {
    // White leaves the choice of ink open, so the texture is not tied to one colour.
    SDL_Surface* s = detail::RenderText(utf8, pixelSize, style, Color::White(), wrapWidth);
    if (!s) return nullptr;
    ++FontCache::Instance().rasterized;
    return WrapSurface(s);
}

std::uint64_t Fonts::RasterizeCount() noexcept { return FontCache::Instance().rasterized; }

} // namespace Platform::Rendering
