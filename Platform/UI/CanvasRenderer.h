#pragma once
// Walks the canvases in drawing order: draws them, or finds the topmost graphic under a point.
#include <cstdint>
#include <optional>

#include "Platform/Rendering/Color.h"
#include "Platform/Scene/Vectors.h"

namespace Platform::Rendering {
class Renderer;
}

namespace Platform::UI {

class Graphic;

class CanvasRenderer {
public:
    // Runs the layout groups, then draws every canvas over `background` and presents, unless the picture is
    // the one the renderer shows already. True when it drew.
    static bool Render(Rendering::Renderer& renderer, Rendering::Color background);
    // The hash of what Render would draw now; none when a graphic cannot tell what it draws.
    static std::optional<std::uint64_t> Signature(Rendering::Renderer& renderer, Rendering::Color background);
    // The layout groups and size fitters of every active canvas, parents before children.
    static void UpdateLayout();
    // The topmost active, enabled, raycast-target graphic containing the canvas-space point, or null.
    static Graphic* Raycast(Vector2 point);
};

} // namespace Platform::UI
