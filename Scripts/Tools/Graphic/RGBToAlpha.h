#pragma once
// A developer tool: turns a picture into grey with the grey level as alpha, (v, v, v, v) with v the mean of
// red, green and blue, and writes it as PNG. The file is written beside the target and then moved over
// it, so a failed write never leaves half a file.
#include <memory>
#include <string>

#include "Platform/Rendering/Sprite.h"
#include "Platform/Scene/Component.h"

namespace Tools::Graphic {

class RGBToAlpha final : public Platform::Component {
public:
    RGBToAlpha(std::shared_ptr<Platform::Rendering::Sprite> source, std::string outputPath)
        : _source(std::move(source)), _outputPath(std::move(outputPath)) {}

    // Throws IOException when the file cannot be written, NullReferenceException without a source.
    void Execute() const;

    static std::shared_ptr<Platform::Rendering::Texture> Convert(const Platform::Rendering::Texture& source);
    static void WritePng(const Platform::Rendering::Texture& texture, const std::string& path);

private:
    std::shared_ptr<Platform::Rendering::Sprite> _source;
    std::string _outputPath;
};

} // namespace Tools::Graphic
