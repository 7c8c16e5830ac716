/*
 * Encodes a texture's surface with SDL_image into a byte vector instead of a file. Encode sets up
 * an SDL_RWops whose callbacks work on a VectorStream, and the encoder passed in as `save` drives
 * them: writes grow the vector, and seeks move the position where the next write lands. The stream
 * lives only for that one call, and failure comes out as an exception.
 */
#include "Platform/Rendering/ImageConversion.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Common/System/Exception.h"
#include "Platform/Rendering/SdlTexture.h"

namespace Platform::Rendering {

namespace {

// An SDL stream that appends everything written to a vector.
struct VectorStream {
    std::vector<std::uint8_t>* out;
    std::size_t position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size());
}

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->position)
                                          : static_cast<Sint64>(s->out->size());
    Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("Seek before the start");
    // A position past the end is accepted; the vector grows only at the next write, which fills
    // the gap with zeros.
    s->position = static_cast<std::size_t>(to);
    return to;
}

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    std::size_t n = size * count;
    // Grows only by what reaches past the end: with 12 bytes stored and the position at 10,
    // writing 4 overwrites two and leaves 14.
    if (s->out->size() < s->position + n) s->out->resize(s->position + n);
    std::memcpy(s->out->data() + s->position, data, n);
    s->position += n;
    return count;
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

template <class Save>
std::vector<std::uint8_t> Encode(const char* format, Save save) {
    std::vector<std::uint8_t> out;
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw System::InvalidOperationException(std::string("Cannot encode ") + format + ": out of memory");
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The callbacks reach `stream`, and through it `out`, by plain pointers to locals, so `rw`
    // must not be used after this function returns.
    rw->hidden.unknown.data1 = &stream;
    if (save(rw) != 0 || out.empty())
        throw System::InvalidOperationException(std::string("Cannot encode ") + format + ": " + IMG_GetError());
    return out;
}

} // namespace

std::vector<std::uint8_t> ImageConversion::EncodeToJPG(const Texture& texture, int quality) {
    SDL_Surface* surface = texture.Internal().surface;
    int q = std::clamp(quality, 1, 100);
    // The 1 hands `rw` over to SDL_image, which closes it; StreamClose then frees it, so Encode
    // must not.
    return Encode("JPEG", [&](SDL_RWops* rw) { return IMG_SaveJPG_RW(surface, rw, 1, q); });
}

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture& texture) {
    SDL_Surface* surface = texture.Internal().surface;
    return Encode("PNG", [&](SDL_RWops* rw) { return IMG_SavePNG_RW(surface, rw, 1); });
}

} // namespace Platform::Rendering
