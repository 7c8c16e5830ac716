#include "Platform/UI/CanvasRenderer.h"

#include <algorithm>
#include <optional>

#include "Platform/Core/Engine.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

namespace {

struct Clip {
    bool on = false;
    Rect rect;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where a graphic may put pixels: what it draws in through its matrix, inside its clip, with a margin for
// edges that smoothing or pixel snapping widen.
Rect Covered(Graphic& g, const Matrix& m, const Rect& rect, bool clipped, const Rect& clip) {
    Rect b = Graphic::Bounds(m, g.DrawnArea(rect));
    constexpr float Margin = 3;
    b = {b.x - Margin, b.y - Margin, b.width + 2 * Margin, b.height + 2 * Margin};
    return clipped ? Intersect(b, clip) : b;
}

// Each graphic of a picture in drawing order with what it looked like, where it drew and how it is drawn:
// the frame draws from this list (one walk of the tree a frame), and an output that keeps its picture
// redraws only the rectangle around what changed since the last.
struct Drawn {
    Graphic* graphic;
    std::uint64_t signature;
    Rect covered;
    Matrix matrix;
    Rect rect;
    float alpha;
    Clip clip;
};
struct FrameMemory {
    std::vector<Drawn> last, now;
    std::uint64_t lastPicture = 0, lastSetting = 0, setting = 0;
    const Rendering::Renderer* renderer = nullptr;
};

bool HasMask(const SceneObject& o) {
    for (auto& c : o.Components())
        if (c->Kind() == Component::CanvasKind::Mask && !c->IsDestroyed()) return true;
    return false;
}

// One walk for drawing and for hit-testing, so both see the same tree, order, clipping and groups.
struct Walker {
    DrawSignature* signature = nullptr;  // signing when set
    std::vector<Drawn>* drawn = nullptr; // and noting each graphic, when set
    bool unsignable = false;             // a graphic could not sign: draw anyway
    Vector2 point;                       // hit-testing otherwise
    Graphic* hit = nullptr;

    void Visit(SceneObject& o, const Matrix& parentMatrix, const Rect& parentRect, float alpha, Clip clip, bool root) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        Rect rect;
        Vector2 position = o.GetTransform().localPosition;
        if (auto* rt = o.GetRectTransform()) rt->Compute(parentRect, rect, position);
        const Transform& t = o.GetTransform();
        Matrix m = parentMatrix * Matrix::TRS(position, t.localRotation, t.localScale);
        Visit(o, m, rect, alpha, clip, root, 0);
    }

    // With the object's own matrix and rectangle already known.
    void Visit(SceneObject& o, const Matrix& m, const Rect& rect, float alpha, Clip clip, bool root, int) {
        // A zero scale (a closed popup) flattens this object and everything under it: not drawn, never hit.
        if (!m.IsInvertible()) return;
        bool blocks = true, graphics = false;
        for (auto& c : o.Components()) {
            Component* comp = c.get();
            const auto kind = comp->Kind();
            if (kind == Component::CanvasKind::Other || comp->IsDestroyed() || !comp->Enabled()) continue;
            switch (kind) {
            case Component::CanvasKind::Canvas:
                if (!root && static_cast<Canvas*>(comp)->overrideSorting) return;
                break;
            case Component::CanvasKind::Group: {
                auto* g = static_cast<CanvasGroup*>(comp);
                alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
                blocks = blocks && g->blocksRaycasts;
                break;
            }
            case Component::CanvasKind::Mask: {
                Rect b = Graphic::Bounds(m, rect);
                clip.rect = clip.on ? Intersect(clip.rect, b) : b;
                clip.on = true;
                break;
            }
            default:
                graphics = true;
                break;
            }
        }
        if (!blocks && !signature) return; // nothing below can be hit
        if (graphics) {
            for (auto& c : o.Components()) {
                if (c->Kind() != Component::CanvasKind::Graphic || c->IsDestroyed() || !c->Enabled()) continue;
                auto* g = static_cast<Graphic*>(c.get());
                if (signature)
                    Sign(*g, m, rect, alpha, clip);
                else if (g->raycastTarget && (!clip.on || clip.rect.Contains(point)) &&
                         rect.Contains(m.Inverse().Apply(point)))
                    hit = g;
            }
        }
        const auto& children = o.Children();
        for (std::size_t i = 0; i < children.size(); ++i)
            Visit(*children[i], m, rect, alpha, clip, false);
    }

    void Sign(Graphic& g, const Matrix& m, const Rect& rect, float alpha, const Clip& clip) {
        DrawSignature one;
        for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, rect.x, rect.y, rect.width, rect.height, alpha})
            one.Add(v);
        one.Add(static_cast<std::uint64_t>(clip.on));
        if (clip.on)
            for (float v : {clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height})
                one.Add(v);
        if (!g.Sign(one)) unsignable = true;
        signature->Add(&g);
        signature->Add(one.Value());
        if (drawn) drawn->push_back({&g, one.Value(), Covered(g, m, rect, clip.on, clip.rect), m, rect, alpha, clip});
    }

    void VisitCanvas(Canvas& c) {
        SceneObject& o = c.GameObject();
        // A nested canvas starts from what its ancestors give it.
        Clip clip;
        for (SceneObject* p = o.Parent(); p; p = p->Parent()) {
            if (!HasMask(*p)) continue;
            Rect b =
                Graphic::Bounds(p->LocalToWorld(), p->GetRectTransform() ? p->GetRectTransform()->GetRect() : Rect{});
            clip.rect = clip.on ? Intersect(clip.rect, b) : b;
            clip.on = true;
        }
        float alpha = o.Parent() ? CanvasGroup::AlphaOf(*o.Parent()) : 1.f;
        Rect rect = o.GetRectTransform() ? o.GetRectTransform()->GetRect() : Rect{};
        Visit(o, o.LocalToWorld(), rect, alpha, clip, true, 0);
    }
};

} // namespace

namespace {

FrameMemory& Memory() { return Engine::CurrentServiceOrShared<FrameMemory>(); }

std::optional<std::uint64_t> Sign(Rendering::Renderer& renderer, Rendering::Color background, std::vector<Drawn>* drawn,
                                  std::uint64_t* setting) {
    DrawSignature s;
    s.Add(static_cast<std::uint64_t>(renderer.Width()) << 32 | static_cast<std::uint32_t>(renderer.Height()));
    s.Add(Canvas::ReferenceResolution().x);
    s.Add(Canvas::ReferenceResolution().y);
    s.Add(background);
    if (setting) *setting = s.Value();
    Walker walker;
    walker.signature = &s;
    walker.drawn = drawn;
    for (Canvas* c : Canvas::DrawOrder()) {
        s.Add(c);
        walker.VisitCanvas(*c);
    }
    if (walker.unsignable) return std::nullopt;
    return s.Value();
}

// A few rectangles around the graphics that changed, came or went since the last picture (things that change
// far apart are drawn again apart, not in the one rectangle around both); none when the whole output must be
// drawn (another size or background, graphics in another order, no last picture).
constexpr int MaxRegions = 4;
struct Regions {
    Rect rects[MaxRegions];
    int count = 0;
    // Rectangles closer than this join: on the output each grows by a pixel, and they must not overlap there
    // (one drawn after the other would clear what the first drew).
    float gap = 4;
    float Area() const {
        float a = 0;
        for (int i = 0; i < count; ++i)
            a += rects[i].width * rects[i].height;
        return a;
    }
    void Add(Rect r) {
        // Whatever it overlaps joins it, and so on while the joined rectangle overlaps another.
        for (int i = 0; i < count;) {
            if (Overlap(rects[i], {r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap})) {
                r = Union(r, rects[i]);
                rects[i] = rects[--count];
                i = 0;
            } else {
                ++i;
            }
        }
        if (count == MaxRegions) { // joins the one that grows least
            int best = 0;
            float growth = 0;
            for (int i = 0; i < count; ++i) {
                const Rect u = Union(rects[i], r);
                const float g = u.width * u.height - rects[i].width * rects[i].height;
                if (i == 0 || g < growth) {
                    best = i;
                    growth = g;
                }
            }
            r = Union(r, rects[best]);
            rects[best] = rects[--count];
            Add(r);
            return;
        }
        rects[count++] = r;
    }
};

std::optional<Regions> ChangedRegions(const FrameMemory& memory, float pixel) {
    if (memory.setting != memory.lastSetting || memory.now.size() != memory.last.size()) return std::nullopt;
    Regions regions;
    regions.gap = 4 * pixel;
    for (std::size_t i = 0; i < memory.now.size(); ++i) {
        const Drawn &now = memory.now[i], &before = memory.last[i];
        if (now.graphic != before.graphic) return std::nullopt;
        if (now.signature == before.signature) continue;
        regions.Add(Union(now.covered, before.covered));
    }
    if (regions.count == 0) return std::nullopt;
    return regions;
}

} // namespace

std::optional<std::uint64_t> CanvasRenderer::Signature(Rendering::Renderer& renderer, Rendering::Color background) {
    return Sign(renderer, background, nullptr, nullptr);
}

bool CanvasRenderer::Render(Rendering::Renderer& renderer, Rendering::Color background) {
    UpdateLayout();
    renderer.SetCanvasSize(Canvas::ReferenceResolution());
    FrameMemory& memory = Memory();
    const bool keeps = renderer.KeepsPicture();
    memory.now.clear();
    const auto signature = Sign(renderer, background, &memory.now, &memory.setting);
    // An unchanged picture is not drawn again: the output keeps the last one.
    if (signature && renderer.ShowsPicture(*signature)) return false;
    // On an output that still shows the last picture drawn here, only the rectangles around what changed are
    // drawn again, unless they are most of the picture anyway.
    std::optional<Regions> regions;
    if (keeps && signature && memory.renderer == &renderer && renderer.ShowsPicture(memory.lastPicture))
        regions = ChangedRegions(memory, 1 / std::max(renderer.Scale(), 0.01f));
    const Vector2 canvas = Canvas::ReferenceResolution();
    if (regions && regions->Area() > 0.6f * canvas.x * canvas.y) regions.reset();
    if (regions) {
        for (int i = 0; i < regions->count; ++i)
            regions->rects[i] = Intersect(regions->rects[i], {0, 0, canvas.x, canvas.y});
        renderer.SetFrameRegions(regions->rects, regions->count);
    }
    const int passes = regions ? regions->count : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const Rect* region = regions ? &regions->rects[pass] : nullptr;
        if (region) renderer.SelectFrameRegion(pass);
        renderer.Clear(background);
        bool clipSet = false;
        Rect clipShown;
        for (const Drawn& d : memory.now) {
            if (region && !Overlap(*region, d.covered)) continue;
            if (d.clip.on != clipSet || (d.clip.on && !(d.clip.rect == clipShown))) {
                renderer.SetClip(d.clip.on ? &d.clip.rect : nullptr);
                clipSet = d.clip.on;
                clipShown = d.clip.rect;
            }
            d.graphic->Draw(DrawContext{renderer, d.matrix, d.rect, d.alpha});
        }
        if (clipSet) renderer.SetClip(nullptr);
    }
    renderer.SetClip(nullptr);
    renderer.Present();
    renderer.RememberPicture(signature);
    if (keeps && signature) {
        std::swap(memory.last, memory.now);
        memory.lastSetting = memory.setting;
        memory.lastPicture = *signature;
        memory.renderer = &renderer;
    } else {
        memory.renderer = nullptr;
    }
    return true;
}

Graphic* CanvasRenderer::Raycast(Vector2 point) {
    Walker walker;
    walker.point = point;
    for (Canvas* c : Canvas::DrawOrder())
        walker.VisitCanvas(*c);
    return walker.hit;
}

void CanvasRenderer::UpdateLayout() { LayoutController::RunAll(); }

} // namespace Platform::UI
