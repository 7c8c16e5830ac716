#include "Platform/UI/CanvasRenderer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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
    std::uint64_t copies = 0; // the renderer's copies made or gone after the last picture
    // Kept for matching the two lists when graphics came, went or changed places, so that allocates nothing
    // once warm.
    std::vector<std::pair<const Graphic*, int>> lastOrder;
    std::vector<int> was, tails, previous;
    std::vector<char> kept, matched;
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

// A few rectangles around the graphics that changed, came, went or changed places since the last picture
// (things that change far apart are drawn again apart, not in the one rectangle around both); none when the
// whole output must be drawn (another size or background, no last picture).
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

// Marks in `kept` the graphics drawn now that keep their order among themselves: the longest run of them
// whose places in the last list (`was`, -1 for a newcomer) rise. Every other graphic changed places.
void KeepLongestRising(FrameMemory& memory) {
    const std::vector<int>& was = memory.was;
    std::vector<int>& tails = memory.tails; // tails[k]: the graphic ending the best rising run of length k + 1
    std::vector<int>& previous = memory.previous;
    tails.clear();
    previous.assign(was.size(), -1);
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (was[i] < 0) continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), was[i], [&was](int tail, int value) {
            return was[static_cast<std::size_t>(tail)] < value;
        });
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(static_cast<int>(i));
        else
            *at = static_cast<int>(i);
    }
    memory.kept.assign(was.size(), 0);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[static_cast<std::size_t>(i)])
        memory.kept[static_cast<std::size_t>(i)] = 1;
}

// The rectangles to draw again when the lists differ in more than the signatures: a graphic that came, went or
// changed places among the others is drawn again where it is and where it was. Pixels outside them are
// covered by the same graphics in the same order, each drawn as before. None when a graphic is listed twice.
std::optional<Regions> ReorderedRegions(FrameMemory& memory, Regions regions) {
    const std::vector<Drawn>&now = memory.now, &last = memory.last;
    auto& order = memory.lastOrder;
    order.clear();
    for (std::size_t j = 0; j < last.size(); ++j)
        order.emplace_back(last[j].graphic, static_cast<int>(j));
    const auto byGraphic = [](const std::pair<const Graphic*, int>& a, const std::pair<const Graphic*, int>& b) {
        return std::less<const Graphic*>()(a.first, b.first);
    };
    std::sort(order.begin(), order.end(), byGraphic);
    for (std::size_t j = 1; j < order.size(); ++j)
        if (order[j].first == order[j - 1].first) return std::nullopt;
    memory.was.assign(now.size(), -1);
    memory.matched.assign(last.size(), 0);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const auto at =
            std::lower_bound(order.begin(), order.end(), std::pair<const Graphic*, int>(now[i].graphic, 0), byGraphic);
        if (at == order.end() || at->first != now[i].graphic) continue;
        if (memory.matched[static_cast<std::size_t>(at->second)]) return std::nullopt;
        memory.matched[static_cast<std::size_t>(at->second)] = 1;
        memory.was[i] = at->second;
    }
    KeepLongestRising(memory);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const int j = memory.was[i];
        if (j < 0)
            regions.Add(now[i].covered);
        else if (!memory.kept[i] || now[i].signature != last[static_cast<std::size_t>(j)].signature)
            regions.Add(Union(now[i].covered, last[static_cast<std::size_t>(j)].covered));
    }
    for (std::size_t j = 0; j < last.size(); ++j)
        if (!memory.matched[j]) regions.Add(last[j].covered);
    if (regions.count == 0) return std::nullopt;
    return regions;
}

std::optional<Regions> ChangedRegions(FrameMemory& memory, float pixel) {
    if (memory.setting != memory.lastSetting) return std::nullopt;
    Regions regions;
    regions.gap = 4 * pixel;
    // Mostly the same graphics in the same order: compared side by side.
    const std::vector<Drawn>&now = memory.now, &last = memory.last;
    if (now.size() != last.size()) return ReorderedRegions(memory, regions);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].graphic != last[i].graphic) return ReorderedRegions(memory, regions);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].signature != last[i].signature) regions.Add(Union(now[i].covered, last[i].covered));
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
    // A copy made or let go changes how its picture looks wherever it is drawn, inside the regions or not:
    // such a frame is drawn whole.
    if (renderer.CopiesMadeOrGone() != memory.copies) regions.reset();
    const auto draw = [&](const Rect* region) {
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
    };
    if (regions) {
        const std::uint64_t copies = renderer.CopiesMadeOrGone();
        for (int pass = 0; pass < regions->count; ++pass) {
            renderer.SelectFrameRegion(pass);
            draw(&regions->rects[pass]);
        }
        if (renderer.CopiesMadeOrGone() != copies) {
            renderer.SetFrameRegions(nullptr, 0);
            draw(nullptr);
        }
    } else {
        draw(nullptr);
    }
    renderer.SetClip(nullptr);
    renderer.Present();
    memory.copies = renderer.CopiesMadeOrGone();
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
