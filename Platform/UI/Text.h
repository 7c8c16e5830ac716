#pragma once
// UTF-8 text in a rectangle. It is rasterised when it is first drawn and again only when its text, size,
// style, wrapping or the output scale change; its colour is applied when drawing.
#include <memory>
#include <string>

#include "Platform/Rendering/Fonts.h"
#include "Platform/Rendering/Texture.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    Rendering::FontStyle fontStyle = Rendering::FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Breaks lines at the rectangle's width; otherwise only at newlines.
    bool wrap = false;

    void Draw(const DrawContext& ctx) override;
    bool Sign(DrawSignature& signature) const override;
    // The text's size at scale 1.
    Vector2 PreferredSize() override;
    // The letters may run past the rectangle.
    Rect DrawnArea(const Rect& rect) override;

private:
    std::shared_ptr<Rendering::Texture> raster;
    std::string rasterText;
    int rasterPixels = 0, rasterWrap = 0;
    Rendering::FontStyle rasterStyle = Rendering::FontStyle::Normal;
    float rasterScale = 1;
    bool rasterValid = false;
    std::string measuredText;
    int measuredSize = 0, measuredWrap = -1;
    Rendering::FontStyle measuredStyle = Rendering::FontStyle::Normal;
    Vector2 measured;
};

} // namespace Platform::UI
