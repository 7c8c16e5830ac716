// Developer tool: rgb-to-alpha <input image> <output.png>. Writes the grey-as-alpha form of the input.
#include <cstdio>
#include <exception>

#include "Platform/Rendering/Texture.h"
#include "Scripts/Tools/Graphic/RGBToAlpha.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input image> <output.png>\n", argv[0]);
        return 2;
    }
    try {
        auto source = Platform::Rendering::Texture::Load(argv[1]);
        Tools::Graphic::RGBToAlpha::WritePng(*Tools::Graphic::RGBToAlpha::Convert(*source), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rgb-to-alpha: %s\n", e.what());
        return 1;
    }
    return 0;
}
