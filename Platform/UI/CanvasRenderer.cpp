#include "Platform/UI/CanvasRenderer.h"

#include <algorithm>
#include <optional>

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

// One walk for drawing and for hit-testing, so both see the same tree, order, clipping and groups.
struct Walker {
    Rendering::Renderer* renderer = nullptr; // drawing when set
    DrawSignature* signature = nullptr;      // signing when set
    bool unsignable = false;                 // a graphic could not sign: draw anyway
    Vector2 point;                           // hit-testing otherwise
    Graphic* hit = nullptr;
    const Canvas* canvas = nullptr;
    bool clipSet = false;
    Rect clipShown;

    void ApplyClip(const Clip& clip) {
        if (clip.on == clipSet && (!clip.on || clip.rect == clipShown)) return;
        renderer->SetClip(clip.on ? &clip.rect : nullptr);
        clipSet = clip.on;
        clipShown = clip.rect;
    }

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
        bool blocks = true;
        for (auto& c : o.Components()) {
            Component* comp = c.get();
            if (comp->IsDestroyed() || !comp->Enabled()) continue;
            if (!root)
                if (auto* nested = dynamic_cast<Canvas*>(comp); nested && nested->overrideSorting) return;
            if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
                alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
                blocks = blocks && g->blocksRaycasts;
            } else if (dynamic_cast<RectMask2D*>(comp)) {
                Rect b = Graphic::Bounds(m, rect);
                clip.rect = clip.on ? Intersect(clip.rect, b) : b;
                clip.on = true;
            }
        }
        if (!blocks && !renderer && !signature) return; // nothing below can be hit
        for (auto& c : o.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->IsDestroyed() || !g->Enabled()) continue;
            if (signature) {
                Sign(*g, m, rect, alpha, clip);
            } else if (renderer) {
                ApplyClip(clip);
                g->Draw(DrawContext{*renderer, m, rect, alpha});
            } else if (g->raycastTarget && (!clip.on || clip.rect.Contains(point)) &&
                       rect.Contains(m.Inverse().Apply(point))) {
                hit = g;
            }
        }
        const auto& children = o.Children();
        for (std::size_t i = 0; i < children.size(); ++i)
            Visit(*children[i], m, rect, alpha, clip, false);
    }

    void Sign(const Graphic& g, const Matrix& m, const Rect& rect, float alpha, const Clip& clip) {
        DrawSignature& s = *signature;
        s.Add(&g);
        for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, rect.x, rect.y, rect.width, rect.height, alpha})
            s.Add(v);
        s.Add(static_cast<std::uint64_t>(clip.on));
        if (clip.on)
            for (float v : {clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height})
                s.Add(v);
        if (!g.Sign(s)) unsignable = true;
    }

    void VisitCanvas(Canvas& c) {
        SceneObject& o = c.GameObject();
        // A nested canvas starts from what its ancestors give it.
        Clip clip;
        for (SceneObject* p = o.Parent(); p; p = p->Parent()) {
            if (!p->GetComponent<RectMask2D>()) continue;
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

std::optional<std::uint64_t> CanvasRenderer::Signature(Rendering::Renderer& renderer, Rendering::Color background) {
    DrawSignature s;
    s.Add(static_cast<std::uint64_t>(renderer.Width()) << 32 | static_cast<std::uint32_t>(renderer.Height()));
    s.Add(Canvas::ReferenceResolution().x);
    s.Add(Canvas::ReferenceResolution().y);
    s.Add(background);
    Walker walker;
    walker.signature = &s;
    for (Canvas* c : Canvas::DrawOrder()) {
        s.Add(c);
        walker.VisitCanvas(*c);
    }
    if (walker.unsignable) return std::nullopt;
    return s.Value();
}

bool CanvasRenderer::Render(Rendering::Renderer& renderer, Rendering::Color background) {
    UpdateLayout();
    renderer.SetCanvasSize(Canvas::ReferenceResolution());
    // An unchanged picture is not drawn again: the output keeps the last one.
    const auto signature = Signature(renderer, background);
    if (signature && renderer.ShowsPicture(*signature)) return false;
    renderer.Clear(background);
    Walker walker;
    walker.renderer = &renderer;
    for (Canvas* c : Canvas::DrawOrder())
        walker.VisitCanvas(*c);
    renderer.SetClip(nullptr);
    renderer.Present();
    renderer.RememberPicture(signature);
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
