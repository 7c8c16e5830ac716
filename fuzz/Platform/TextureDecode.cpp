// Image bytes from outside: the header check and the decoder either give a texture within the size cap (and,
// decoded to fit, within the side asked for) or fail with ArgumentException; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Common/System/Exception.h"
#include "Platform/Rendering/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::Rendering::Texture;
    int w = 0, h = 0;
    bool known = Texture::PeekSize(data, size, w, h);
    try {
        auto t = Texture::Decode(data, size);
        if (!known || t->Width() > Texture::MaxDecodedSide || t->Height() > Texture::MaxDecodedSide) std::abort();
        (void)t->GetPixel(t->Width() - 1, t->Height() - 1);
        // Averaged down to the size shown: the same picture, within that side.
        auto fit = Texture::DecodeToFit(data, size, 7);
        if (fit->Width() > 7 || fit->Height() > 7 || fit->Width() > t->Width() || fit->Height() > t->Height())
            std::abort();
        (void)fit->GetPixel(fit->Width() - 1, fit->Height() - 1);
    } catch (const System::ArgumentException&) {}
    return 0;
}
