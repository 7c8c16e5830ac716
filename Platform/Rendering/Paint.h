#pragma once
// Drawing into textures on the CPU, for the pictures the game makes itself: card faces, panels, bubbles,
// coins, badges. Coordinates are texture pixels from the top-left; shapes are anti-aliased and blended
// over what is there (straight alpha). Nothing here needs a renderer or a window.
#include <memory>
#include <string_view>

#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Fonts.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/Rendering/Texture.h"

namespace Platform::Rendering::Paint {

// `c` over the pixel at `coverage` (0..1); outside the texture nothing happens.
void Blend(Texture& t, int x, int y, Color c, float coverage = 1);
void FillRect(Texture& t, float x, float y, float width, float height, Color c);
void FillRoundedRect(Texture& t, float x, float y, float width, float height, float radius, Color c);
void FillCircle(Texture& t, float centreX, float centreY, float radius, Color c);
// A ring `thickness` wide inside `radius`.
void StrokeCircle(Texture& t, float centreX, float centreY, float radius, float thickness, Color c);
// Text (UTF-8, DejaVu Sans) centred on the point, turned over when `upsideDown`.
void BlitText(Texture& t, std::string_view text, int pixelSize, Color ink, float centreX, float centreY,
              bool upsideDown = false, FontStyle style = FontStyle::Bold);
// `source` over `target` with its top-left at (x, y).
void Blit(Texture& target, const Texture& source, int x, int y);

// A new texture with the pixels of `region` (texture pixels from the top-left, clamped to the texture);
// null when nothing of it lies inside.
std::shared_ptr<Texture> CopyRegion(const Texture& source, int x, int y, int width, int height);

// A rounded panel for a nine-slice image (UI::Image::Type::Sliced): the corners keep their radius however
// the panel is stretched. `outline` is drawn `outlineWidth` wide inside the edge. Made once per look.
std::shared_ptr<Sprite> RoundedPanel(float radius, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);

} // namespace Platform::Rendering::Paint
