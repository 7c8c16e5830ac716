/*
 * Keeps a list of the enabled popup panels in the current engine and measures how much of a world
 * rectangle they cover. Panels join in OnEnable and leave in OnDisable, and CoveredArea adds up
 * the live ones. With no current engine, enabling and disabling do nothing and the area is 0.
 */
#include "Scripts/UI/Popups/PopupPanel.h"

#include <algorithm>

#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace UI::Popups {

namespace {
PopupPanels* Panels() {
    auto* engine = Platform::Engine::TryCurrent();
    return engine ? &engine->Service<PopupPanels>() : nullptr;
}

// Spans 0..10 and 6..16 overlap by 10 - 6 = 4. Both sides are tested before multiplying, as two
// negative gaps would give a positive area.
float Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}
} // namespace

Platform::Rect PopupPanel::WorldRect() const {
    auto* rect = GameObject().GetRectTransform();
    if (!rect) return {};
    Platform::Vector2 corners[4];
    rect->GetWorldCorners(corners);
    // Taking the extremes of all four corners gives an upright box even for a rotated or mirrored
    // panel.
    Platform::Vector2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Where two panels overlap each other, the shared part counts twice, so the sum can exceed the
// area of `world`.
float PopupPanel::CoveredArea(const Platform::Rect& world) {
    auto* panels = Panels();
    if (!panels) return 0;
    float covered = 0;
    for (const auto& ref : panels->active)
        if (auto* panel = ref.Get()) covered += Overlap(panel->WorldRect(), world);
    return covered;
}

void PopupPanel::OnEnable() {
    if (auto* panels = Panels()) panels->active.push_back(Platform::RefOf(this));
}

void PopupPanel::OnDisable() {
    auto* panels = Panels();
    if (!panels) return;
    // Destroyed panels go with it: their references no longer reach anything.
    std::erase_if(panels->active,
                  [this](const Platform::Ref<PopupPanel>& ref) { return ref.Raw() == this || !ref.Get(); });
}

} // namespace UI::Popups
