#pragma once
// Something drawn in a rect transform's rectangle: a colour, a hit-test target, and its own mesh.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Platform/Rendering/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"

namespace Platform::Rendering {
class Renderer;
}

namespace Platform::UI {

using Rendering::Color;

// A running hash of what a frame would draw; equal signatures draw equal pictures.
class DrawSignature {
public:
    void Add(std::uint64_t v) noexcept { value = (value ^ v) * 0x100000001b3ull + (value >> 29); }
    void Add(float f) noexcept {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const void* p) noexcept { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(std::string_view text) noexcept {
        Add(static_cast<std::uint64_t>(text.size()));
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : text)
            h = (h ^ c) * 0x100000001b3ull;
        Add(h);
    }
    void Add(Rendering::Color c) noexcept {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    std::uint64_t Value() const noexcept { return value; }

private:
    std::uint64_t value = 0xcbf29ce484222325ull;
};

// What a graphic needs to draw itself.
struct DrawContext {
    Rendering::Renderer& renderer;
    Matrix toWorld; // the object's local space to canvas space
    Rect rect;      // the object's rectangle in its local space
    float alpha;    // canvas groups' alpha
};

class Graphic : public Component {
public:
    Graphic() noexcept : Component(CanvasKind::Graphic) {}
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
    // Adds everything of its own that its drawing depends on (besides its place, size and the groups'
    // alpha). A graphic that cannot tell returns false and is drawn again every frame.
    virtual bool Sign(DrawSignature& /*signature*/) const { return false; }
    // Where in its local space it may put pixels: its rectangle, unless it draws past it.
    virtual Rect DrawnArea(const Rect& rect) { return rect; }
    // The size the graphic would like in a layout, or negative components where it has no opinion.
    virtual Vector2 PreferredSize() { return {-1, -1}; }
    // Quad corners of `r` through `m`, lower-left first, clockwise.
    static void Corners(const Matrix& m, const Rect& r, Vector2 (&out)[4]);
    // The upright rectangle that holds `r` through `m`.
    static Rect Bounds(const Matrix& m, const Rect& r);
};

} // namespace Platform::UI
