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
    if (auto* line = params.defaultLine.Get()) line->SetActive(!isGlow);
    if (auto* line = params.glowLine.Get()) line->SetActive(isGlow);
}

StripeView& StripeView::Create(Platform::SceneObject& row) {
    const float width = row.GetRectTransform()->Size().x;
    auto& stripe = DC::CreateRect(row, "Stripe", {}, {width, 24});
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
    params.defaultLine = line("DefaultLine", nullptr, {width - 40, 2});
    params.glowLine = line("GlowLine", Pictures::GlowLine(), {width + 20, 24});
    auto& view = stripe.AddComponent<StripeView>(std::move(params));
    view.Redraw();
    return view;
}

} // namespace Features::UI::Popups::LeaderBoard
