/*
 * Builds a row's separator as two overlaid lines, one faint and one glowing, and shows one of them
 * at a time. The flag isGlow is the single source of that choice: Glow stores it and Redraw
 * applies it to both lines. Create sizes the lines from the row and draws once before returning.
 */
#include "Features/UI/Popups/LeaderBoard/StripeView.h"

#include "Features/UI/Popups/LeaderBoard/LeaderBoardPictures.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace Features::UI::Popups::LeaderBoard {

namespace DC = Platform::UI::DefaultControls;

void StripeView::Glow(bool enable) {
    isGlow = enable;
    Redraw();
}

void StripeView::Redraw() {
    // The two lines get opposite values from the same flag, so they are never both switched on
    // here.
    if (auto* line = params.defaultLine.Get()) line->SetActive(!isGlow);
    if (auto* line = params.glowLine.Get()) line->SetActive(isGlow);
}

namespace {

// Along a row's bottom edge: a faint line narrower than the row, or the glow wider than it.
struct Layout {
    static constexpr float height = 24;
    static constexpr float defaultInset = 40, defaultHeight = 2;
    static constexpr float glowOverhang = 20;
};

} // namespace

StripeView& StripeView::Create(Platform::SceneObject& row) {
    // Read once, at creation: the row must already have its final width, as the lines are not
    // resized later.
    const float width = row.GetRectTransform()->Size().x;
    auto& stripe = DC::CreateRect(row, "Stripe", {}, {width, Layout::height});
    auto* rt = stripe.GetRectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->anchoredPosition = {0, 0};
    auto line = [&stripe](const char* name, const Pictures::SpritePtr& sprite, Platform::Vector2 size) {
        // Without a picture the line is a plain faint colour.
        auto& image = DC::CreateImage(
            stripe, name, sprite ? Platform::Rendering::Color::White() : Platform::Rendering::Color{1, 1, 1, 0.14f}, {},
            size);
        image.sprite = sprite;
        image.raycastTarget = false;
        return image.GameObject().Handle();
    };
    Params params;
    // For a row 1040 wide the faint line is 1000 wide and the glow 1060, so the glow reaches 10
    // past each side.
    params.defaultLine = line("DefaultLine", nullptr, {width - Layout::defaultInset, Layout::defaultHeight});
    params.glowLine = line("GlowLine", Pictures::GlowLine(), {width + Layout::glowOverhang, Layout::height});
    auto& view = stripe.AddComponent<StripeView>(std::move(params));
    // Both line objects exist by now, so this first draw hides the glow.
    view.Redraw();
    return view;
}

} // namespace Features::UI::Popups::LeaderBoard
