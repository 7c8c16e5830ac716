#pragma once
// A sprite (or a plain colour when it has none), simple or filled.
#include <memory>

#include "Platform/Rendering/Sprite.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

class Image : public Graphic {
public:
    // Sliced: nine-slice; the sprite's border keeps its size, the edges stretch along, the centre both ways.
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Rendering::Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top; radial from
    // the top, clockwise unless `fillClockwise` is false.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Sliced only: whether the centre is drawn; a larger multiplier draws the border thinner.
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1;

    void SetNativeSize();
    void Draw(const DrawContext& ctx) override;
    bool Sign(DrawSignature& signature) const override;
    Vector2 PreferredSize() override;

private:
    void DrawSliced(const DrawContext& ctx, Color c, const Rect& r);
};

// A texture region drawn as it is.
class RawImage : public Graphic {
public:
    std::shared_ptr<Rendering::Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Draw(const DrawContext& ctx) override;
    bool Sign(DrawSignature& signature) const override;
    Vector2 PreferredSize() override;
};

} // namespace Platform::UI
