#pragma once
// The screen as the game lays it out: the canvas space (the reference resolution, origin bottom-left).
// A desktop window has no notch or rounded corners, so the safe area is the whole canvas, and a canvas unit
// is one density-independent unit (1 dp = 1 unit).
#include "Platform/Scene/Vectors.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

class Screen {
public:
    static float Width() { return Canvas::ReferenceResolution().x; }
    static float Height() { return Canvas::ReferenceResolution().y; }
    // The part of the screen that no system bar or cut-out covers, in canvas units.
    static Rect SafeArea() { return {0, 0, Width(), Height()}; }
    // Density-independent units from canvas units and back.
    static constexpr float PixelsToDp(float pixels) noexcept { return pixels; }
    static constexpr float DpToPixels(float dp) noexcept { return dp; }
};

} // namespace Platform::UI
