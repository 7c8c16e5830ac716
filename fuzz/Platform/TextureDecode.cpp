// Image bytes from outside: the header check and the decoder either give a texture within the size cap or
// fail with ArgumentException; nothing else may happen.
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
    } catch (const System::ArgumentException&) {}
    return 0;
}
