#pragma once
// Draws meshes given in canvas space (the reference resolution, origin bottom-left, y up) onto a window or a
// software surface. The canvas is fitted into the output with its aspect kept; the margins stay clear.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Texture.h"
#include "Platform/Scene/Vectors.h"

struct SDL_Window;

namespace Platform::Rendering {

struct Vertex {
    Vector2 position; // canvas space
    Pixel color;
    Vector2 uv; // 0..1 from the texture's top-left
};

class Renderer {
public:
    // Into an RGBA surface of its own.
    static std::unique_ptr<Renderer> CreateSoftware(int width, int height);
    // Into a window; throws InvalidOperationException when SDL cannot make a renderer for it.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Output size in pixels (a window's drawable size follows the window).
    int Width() const noexcept;
    int Height() const noexcept;
    bool IsSoftware() const noexcept;

    // Fits a canvas of this size into the output; call once per frame before drawing.
    void SetCanvasSize(Vector2 canvas);
    float Scale() const noexcept { return scale; }
    Vector2 CanvasToPixel(Vector2 p) const noexcept {
        return {offset.x + p.x * scale, offset.y + (canvas.y - p.y) * scale};
    }
    Vector2 PixelToCanvas(Vector2 p) const noexcept {
        return {(p.x - offset.x) / scale, canvas.y - (p.y - offset.y) / scale};
    }

    void Clear(Color color);
    // Triangles (three indices each); a null texture draws the vertex colours alone.
    void DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, const Texture* texture);
    // Corners in order lower-left, upper-left, upper-right, lower-right; `uv` spans the texture region drawn.
    void DrawQuad(const Vector2 (&corners)[4], Color color, const Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});
    // A picture made of cells, as a nine-slice image is: each cell maps a part of the quad, given as fractions
    // of its sides (x from the lower-left corner towards the lower-right, y towards the upper-left), to a
    // region of the texture (0..1 from its top-left). Cells are meant to tile the quad without overlapping.
    struct Cell {
        Rect part;
        Rect uv;
    };
    void DrawCells(const Vector2 (&corners)[4], Color color, const Texture& texture, const Cell* cells, int count);
    // Limits the next frame (its clear, all drawing, and what Present updates) to a canvas-space rectangle;
    // null is the whole output. Call after SetCanvasSize and before Clear; Present lifts it. Only an output
    // that keeps its picture honours it.
    void SetFrameRegion(const Rect* canvasRect);
    // The same with several rectangles: each is drawn in turn (SelectFrameRegion, then Clear and the drawing),
    // and Present updates them all. The first is selected.
    void SetFrameRegions(const Rect* canvasRects, int count);
    void SelectFrameRegion(int index);
    // Whether what lies outside a frame region stays as the last frame left it (the software targets do; a
    // GPU back buffer does not, and must be drawn whole).
    bool KeepsPicture() const noexcept;
    // Limits drawing to a canvas-space rectangle (inside the frame region); null lifts the limit.
    void SetClip(const Rect* canvasRect);
    void Present();

    // The software surface's pixels (x, y from the top-left); transparent black for a window renderer.
    Pixel ReadPixel(int x, int y) const;
    // Saves what has been drawn (software surfaces only); throws IOException on failure.
    void SavePng(const std::string& path) const;

    // Number of texture uploads so far (first use or changed pixels).
    std::uint64_t Uploads() const noexcept;
    // Number of copies made so far of pictures at the size (or turn) they are drawn.
    std::uint64_t Copies() const noexcept;
    // Copies made or let go so far: a picture drawn from a copy differs a little from one drawn without, so
    // where either happened in a frame limited to regions, the pixels outside them no longer match.
    std::uint64_t CopiesMadeOrGone() const noexcept;
    // Number of pictures presented so far.
    std::uint64_t Presents() const noexcept { return presents; }
    // The rectangles the last present was limited to (0: the whole output).
    int PresentedRegions() const noexcept { return presentedRegions; }

    // The output keeps the last picture presented: true when that is the picture of `signature` and nothing
    // (an expose, a resize) has spoiled it since.
    bool ShowsPicture(std::uint64_t signature) const noexcept { return shown && *shown == signature; }
    // After a present: what it showed, or none when that could not be told.
    void RememberPicture(std::optional<std::uint64_t> signature) noexcept { shown = signature; }
    // The window lost its picture (exposed, resized): the next frame draws.
    void Invalidate() noexcept { shown.reset(); }

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
    Vector2 canvas{1, 1}, offset;
    float scale = 1;
    std::uint64_t presents = 0;
    int presentedRegions = 0;
    std::optional<std::uint64_t> shown;
};

} // namespace Platform::Rendering
