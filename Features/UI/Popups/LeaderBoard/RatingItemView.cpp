/*
 * Builds one leaderboard row and draws a state into it. Create assembles the background, place,
 * player, coins and separator, hands references to them to the new component, and draws once.
 * Later draws go through Render, which copies each part of the state to its own widget and passes
 * over a widget that is gone. The avatar comes last and separately, through a callback from the
 * avatar storage.
 */
#include "Features/UI/Popups/LeaderBoard/RatingItemView.h"

#include "Features/UI/Popups/LeaderBoard/LeaderBoardPictures.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"

namespace Features::UI::Popups::LeaderBoard {

namespace DC = Platform::UI::DefaultControls;

void RatingItemView::EnableGlow() {
    // The flag goes into the stored state rather than straight to the stripe, because Render sets
    // the stripe from the state and would otherwise switch the glow off again at the next redraw.
    currentState.enableHighlight = true;
    RedrawState();
}

void RatingItemView::Render(const State& state) {
    if (auto* number = params.numberText.Get()) {
        number->text = std::to_string(state.number);
        // Both colours are assigned explicitly, so a row that stops being the player's own returns
        // to the default colour.
        number->color = state.isSelf ? params.selfColor : params.defaultColor;
    }
    if (auto* info = params.playerInfoView.Get()) {
        info->UpdateInfo(state.name, state.level);
        // Every redraw asks again; the loader's cache answers repeated requests. The row may be gone by the
        // time a download ends.
        if (const auto& dependencies = SelfOrDefault())
            if (auto* storage = dependencies->avatarStorage.Get()) {
                // The callback captures this copy of the reference and not the row itself, so it
                // can check for a living view when the avatar arrives.
                auto view = params.playerInfoView;
                storage->LoadAvatar(
                    [view](const Avatars::Texture& avatar) {
                        if (auto* alive = view.Get()) alive->UpdateAvatar(avatar);
                    },
                    state.id);
            }
    }
    if (auto* money = params.moneyHeapWithText.Get()) money->ValueUpdate(state.money);
    if (auto* stripe = params.stripeView.Get()) stripe->Glow(state.enableHighlight);
}

RatingItemView& RatingItemView::Create(Platform::SceneObject& parent, bool pinned) {
    auto& row = DC::CreateRect(parent, pinned ? "SelfRow" : "Row", {}, {Look::Width, Look::Height});
    auto& back = DC::CreateImage(row, "Background", Platform::Rendering::Color::White());
    auto* backRect = back.GameObject().GetRectTransform();
    backRect->Stretch();
    // The stretched background is pulled in by 5 at both ends: a row 104 high shows a picture 94
    // high, and neighbouring rows stay visibly apart.
    backRect->SetOffsetMin({0, Look::BackgroundGap});
    backRect->SetOffsetMax({0, -Look::BackgroundGap});
    back.sprite = pinned ? Pictures::PinnedRowBackground() : Pictures::RowBackground();
    back.type = Platform::UI::Image::Type::Sliced;

    auto& number = DC::CreateText(row, "Place", "0", Look::PlaceFont, Look::Place, Look::PlaceSize);
    number.fontStyle = Platform::Rendering::FontStyle::Bold;
    number.raycastTarget = false;

    auto& info = Player::PlayerInfoView::Create(row, "PlayerInfo", Look::Player, Look::PlayerSize);
    auto& money = ::UI::Money::MoneyHeapWithText::Create(row, Look::Money, Look::MoneySize);
    auto& stripe = StripeView::Create(row);

    Params params;
    params.root = Platform::RefOf(row.GetRectTransform());
    params.numberText = Platform::RefOf(&number);
    params.playerInfoView = Platform::RefOf(&info);
    params.moneyHeapWithText = Platform::RefOf(&money);
    params.stripeView = Platform::RefOf(&stripe);
    auto& view = row.AddComponent<RatingItemView>(std::move(params));
    // Replaces the widgets' creation values with the component's starting state, so the row is
    // consistent before its first real data.
    view.Render(view.CurrentState());
    return view;
}

} // namespace Features::UI::Popups::LeaderBoard
