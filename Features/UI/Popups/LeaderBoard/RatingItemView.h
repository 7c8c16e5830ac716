#pragma once
// One row of the leaderboard: place, avatar, name, level and coins, and the separator below it.
#include <cstdint>
#include <string>

#include "Common/System/TypeName.h"
#include "Features/UI/Generic/AbstractView.h"
#include "Features/UI/Player/PlayerInfoView.h"
#include "Features/UI/Popups/LeaderBoard/StripeView.h"
#include "Platform/Rendering/Color.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/IAvatarStorage.h"
#include "Scripts/UI/Money/MoneyHeapWithText.h"

namespace Features::UI::Popups::LeaderBoard {

struct RatingItemViewState {
    std::int32_t number = 0; // the place shown
    std::int32_t id = 0;
    bool isSelf = false;
    std::string name;
    std::int32_t level = 0;
    std::int32_t money = 0;
    bool enableHighlight = false;
    bool operator==(const RatingItemViewState&) const = default;
};

struct RatingItemViewDependencies {
    Platform::Ref<Avatars::IAvatarStorage> avatarStorage;
    bool operator==(const RatingItemViewDependencies&) const = default;
};

class RatingItemView final : public Generic::AbstractView<RatingItemViewState, RatingItemViewDependencies> {
public:
    using State = RatingItemViewState;
    using Dependencies = RatingItemViewDependencies;

    struct Params {
        Platform::Ref<Platform::UI::RectTransform> root;
        Platform::Ref<Platform::UI::Text> numberText;
        Platform::Rendering::Color defaultColor{1, 1, 1, 1};
        Platform::Rendering::Color selfColor{1, 235.f / 255.f, 4.f / 255.f, 1};
        Platform::Ref<Player::PlayerInfoView> playerInfoView;
        Platform::Ref<::UI::Money::MoneyHeapWithText> moneyHeapWithText;
        Platform::Ref<StripeView> stripeView;
    };
    // A row's geometry on the 1920x1080 canvas, its parts from its centre: the place at the left, the player
    // beside it, the balance at the right; the background leaves a gap above and below.
    struct Look {
        static constexpr float Width = 1040;
        static constexpr float Height = 104;
        static constexpr float BackgroundGap = 5;
        static constexpr Platform::Vector2 Place{-Width / 2 + 70, 0}, PlaceSize{110, 70};
        static constexpr int PlaceFont = 40;
        static constexpr Platform::Vector2 Player{-Width / 2 + 140 + 260, 0}, PlayerSize{520, 84};
        static constexpr Platform::Vector2 Money{Width / 2 - 40 - 150, 0}, MoneySize{300, 64};
    };

    explicit RatingItemView(Params params) : params(std::move(params)) {}

    // The standard row under `parent`; `pinned` draws the own row's gold-edged background.
    static RatingItemView& Create(Platform::SceneObject& parent, bool pinned = false);

    // Sets enableHighlight and redraws.
    void EnableGlow();
    float Height() const { return params.root->Size().y; }
    const Params& Parts() const noexcept { return params; }

protected:
    void RedrawState() override { AbstractView::RedrawState(); }
    void Render(const State& state) override;

private:
    Params params;
};

} // namespace Features::UI::Popups::LeaderBoard

ZUZEZ_TYPE_NAME(Features::UI::Popups::LeaderBoard::RatingItemView, "Features.UI.Popups.LeaderBoard.RatingItemView");
