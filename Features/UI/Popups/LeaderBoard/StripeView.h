#pragma once
// A row's separator line: plain, or glowing around the player's own row.
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"

namespace Features::UI::Popups::LeaderBoard {

class StripeView final : public Platform::Component {
public:
    struct Params {
        Platform::Ref<Platform::SceneObject> defaultLine;
        Platform::Ref<Platform::SceneObject> glowLine;
    };

    explicit StripeView(Params params) : params(std::move(params)) {}

    // The standard separator along the bottom edge of `row`.
    static StripeView& Create(Platform::SceneObject& row);

    void Glow(bool enable);
    bool IsGlow() const noexcept { return isGlow; }
    const Params& Parts() const noexcept { return params; }

private:
    void Redraw();

    Params params;
    bool isGlow = false;
};

} // namespace Features::UI::Popups::LeaderBoard

ZUZEZ_TYPE_NAME(Features::UI::Popups::LeaderBoard::StripeView, "Features.UI.Popups.LeaderBoard.StripeView");
