#pragma once
// Something drawn in a rect transform's rectangle: a colour, a hit-test target, and its own mesh.
#include "Platform/Rendering/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"

namespace Platform::Rendering {
class Renderer;
}

namespace Platform::UI {

using Rendering::Color;

// What a graphic needs to draw itself.
struct DrawContext {
    Rendering::Renderer& renderer;
    Matrix toWorld; // the object's local space to canvas space
    Rect rect;      // the object's rectangle in its local space
    float alpha;    // canvas groups' alpha
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Hit-tested by the event system.
    bool raycastTarget = true;

    // The colour drawn: colour times the widget tint times the groups' alpha.
    Color DrawColor(float groupAlpha) const {
        Color c = color * tint;
        c.a *= groupAlpha;
        return c;
    }
    // Set by selectables for their state (normal, pressed, disabled).
    Color tint = Color::White();

    virtual void Draw(const DrawContext& ctx) = 0;
    // The size the graphic would like in a layout, or negative components where it has no opinion.
    virtual Vector2 PreferredSize() { return {-1, -1}; }
    // Quad corners of `r` through `m`, lower-left first, clockwise.
    static void Corners(const Matrix& m, const Rect& r, Vector2 (&out)[4]);
    // The upright rectangle that holds `r` through `m`.
    static Rect Bounds(const Matrix& m, const Rect& r);
};

} // namespace Platform::UI
