/*
 * Makes a grey copy of a texture and stores it as a file. Execute checks the sprite and its
 * texture, Convert fills a new texture of the same size, and WritePng replaces the target in one
 * rename.
 */
#include "Scripts/Tools/Graphic/RGBToAlpha.h"

#include <filesystem>
#include <unistd.h>

#include "Common/System/Exception.h"

namespace Tools::Graphic {

std::shared_ptr<Platform::Rendering::Texture> RGBToAlpha::Convert(const Platform::Rendering::Texture& source) {
    auto result = Platform::Rendering::Texture::Create(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            const auto p = source.GetPixel(x, y);
            // The mean loses its fraction: 200, 100 and 50 give 116.
            const auto v = static_cast<std::uint8_t>((p.r + p.g + p.b) / 3);
            result->SetPixel(x, y, {v, v, v, v});
        }
    result->Touch();
    return result;
}

void RGBToAlpha::WritePng(const Platform::Rendering::Texture& texture, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    // In the target's own folder, so the rename stays on one file system; the process id keeps two
    // running processes from sharing a name.
    const fs::path temporary =
        target.parent_path() / (target.filename().string() + ".tmp-" + std::to_string(::getpid()));
    try {
        texture.SavePng(temporary.string());
        fs::rename(temporary, target);
    } catch (const fs::filesystem_error& e) {
        // The error_code form does not throw for a failed removal, so the first error is the one
        // reported.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw System::IOException(e.what());
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void RGBToAlpha::Execute() const {
    if (!_source || !_source->texture) throw System::NullReferenceException();
    WritePng(*Convert(*_source->texture), _outputPath);
}

} // namespace Tools::Graphic
