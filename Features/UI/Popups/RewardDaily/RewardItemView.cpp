/*
 * Builds one day's tile and keeps its look in step with a small state value. Create lays out the
 * parts, collects references to them together with the sprites, captions and heights, and hands
 * the set to the component. From then on Assign and AssignClaimed change the state and RedrawState
 * carries it to the parts. Code that writes currentState directly has to call RedrawState itself,
 * or the tile keeps its old look.
 */
#include "Features/UI/Popups/RewardDaily/RewardItemView.h"

#include <fmt/format.h>

#include "Features/UI/Popups/RewardDaily/RewardDailyPictures.h"
#include "Platform/UI/DefaultControls.h"
#include "Scripts/UI/Money/Coin.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups::RewardDaily {

namespace DC = Platform::UI::DefaultControls;
using Platform::Rendering::Color;
using Platform::Rendering::FontStyle;
using Platform::UI::Axis;

// Derives everything from currentState, so calling it twice gives the same tile. Each part is
// checked before use, which lets a tile lack some of them.
void RewardItemView::RedrawState() {
    const State& state = currentState;
    if (auto* chest = params.chest.Get()) {
        chest->sprite = state.claimed ? params.openedChest : params.closedChest;
        // The two chest pictures differ in height, 78 against 90 pixels, so the rectangle has to
        // follow the sprite or the new one would be squeezed into the old size.
        chest->SetNativeSize();
    }
    // The stored day counts from 0, so day 0 is shown as 1. The format is checked at run time: a
    // bad placeholder in DayFormat would throw here instead of failing the build.
    if (auto* day = params.dayText.Get()) day->text = fmt::format(fmt::runtime(DayFormat), state.day + 1);
    if (auto* money = params.moneyText.Get()) {
        money->text = std::to_string(state.amount);
        // Digits and a sign only: one byte per character.
        const bool wide = static_cast<int>(money->text.size()) > params.widthStepOnLength;
        // With the default step of 4, "1000" keeps the 300 width while "10000" gets 400. A minus
        // sign counts as a character too.
        if (auto* rt = money->GameObject().GetRectTransform())
            rt->SetSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(wide ? params.moneyTextWidthForWidth
                                                                                    : params.moneyTextWidthForShort));
    }
    // Changes the height alone. Parts anchored to the middle line stay centred while a standard
    // tile goes from 92 to 176.
    if (auto* root = params.root.Get())
        root->SetSizeWithCurrentAnchors(
            Axis::Vertical, static_cast<float>(state.expanded ? params.expandedHeight : params.collapsedHeight));
    if (auto* button = params.claimButton.Get()) {
        // A collapsed tile hides the button and leaves its sprite and caption as they were; they
        // are brought up to date by the next redraw with expanded set.
        button->GameObject().SetActive(state.expanded);
        if (state.expanded) {
            if (auto* image = params.buttonImage.Get())
                image->sprite = state.claimed ? params.claimedRewardSprite : params.claimRewardSprite;
            if (auto* caption = params.buttonText.Get()) {
                caption->text = state.claimed ? params.claimedReward : params.claimReward;
                caption->fontStyle = state.claimed ? FontStyle::Bold : FontStyle::Normal;
                caption->color = state.claimed ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
            }
        }
    }
    if (auto* separator = params.separator.Get()) separator->SetActive(!state.isLast);
}

void RewardItemView::Assign(State state) {
    currentState = state;
    RedrawState();
}

// Keeps the day, amount and expanded flag, so today's tile stays tall and its button switches to
// the claimed look. Repeating the call changes nothing more.
void RewardItemView::AssignClaimed() {
    currentState.claimed = true;
    RedrawState();
}

// The new tile shows the default state: first day, amount 0, collapsed, button hidden. The caller
// is expected to follow with Assign. The view belongs to the tile object, so the returned
// reference is good as long as that object lives.
RewardItemView& RewardItemView::Create(Platform::SceneObject& parent, std::string name, float width) {
    auto& tile = DC::CreateRect(parent, std::move(name), {}, {width, Look::CollapsedHeight});
    auto& back = DC::CreateImage(tile, "Background", Color::White());
    back.GameObject().GetRectTransform()->Stretch();
    back.sprite = Pictures::TileBackground();
    back.type = Platform::UI::Image::Type::Sliced;
    // The background, texts and pictures give up pointer hits; the claim button's image keeps its
    // default so that it can be clicked.
    back.raycastTarget = false;

    // Everything sits on the tile's middle line, measured from its left edge.
    auto leftAnchored = [](Platform::SceneObject& object, float x, float pivotX) {
        // The pivot decides what x means: 0 makes it the left edge, used for texts, and 0.5 the
        // centre, used for pictures. The chest thus stays centred on 262 whichever sprite size it
        // takes, and the coin spans 336 to 388, leaving 12 before the amount.
        auto* rt = object.GetRectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        rt->pivot = {pivotX, 0.5f};
        rt->anchoredPosition = {x, 0};
    };

    auto& day = DC::CreateText(tile, "Day", "", Look::DayFont, {}, Look::DaySize);
    leftAnchored(day.GameObject(), Look::DayLeft, 0);
    day.alignment = Platform::UI::TextAnchor::MiddleLeft;
    day.fontStyle = FontStyle::Bold;
    day.color = ::UI::Popups::PopupLook::TitleColor;
    day.raycastTarget = false;

    auto& chest = DC::CreateImage(tile, "Chest", Color::White());
    leftAnchored(chest.GameObject(), Look::ChestCentre, 0.5f);
    chest.raycastTarget = false;

    auto& coin = DC::CreateImage(tile, "Coin", Color::White(), {}, Look::CoinSize);
    leftAnchored(coin.GameObject(), Look::CoinCentre, 0.5f);
    // The first frame of the spin serves as a still picture; the frame list must not be empty.
    coin.sprite = ::UI::Money::Coin::SpinFrames().front();
    coin.raycastTarget = false;

    auto& money = DC::CreateText(tile, "Amount", "", Look::AmountFont, {}, Look::AmountSize);
    leftAnchored(money.GameObject(), Look::AmountLeft, 0);
    money.alignment = Platform::UI::TextAnchor::MiddleLeft;
    money.fontStyle = FontStyle::Bold;
    money.color = Color::FromRgba8(255, 222, 110);
    money.raycastTarget = false;

    auto& claim = DC::CreateButton(tile, "Claim", Look::ClaimReward, {}, Look::ClaimSize);
    auto* claimRect = claim.GameObject().GetRectTransform();
    // Anchor and pivot both sit on the right, so the button keeps its 32-pixel margin for any tile
    // width.
    claimRect->anchorMin = claimRect->anchorMax = {1, 0.5f};
    claimRect->pivot = {1, 0.5f};
    claimRect->anchoredPosition = {-Look::ClaimRight, 0};
    // The image on the button and the text below it are used unchecked, so CreateButton has to
    // supply both.
    auto* claimImage = claim.GameObject().GetComponent<Platform::UI::Image>();
    claimImage->color = Color::White();
    claimImage->type = Platform::UI::Image::Type::Sliced;
    auto* caption = claim.GameObject().GetComponentInChildren<Platform::UI::Text>();
    caption->fontSize = Look::ClaimFont;
    caption->raycastTarget = false;

    auto& separator = DC::CreateImage(tile, "Separator", Color{1, 1, 1, 0.12f}, {},
                                      {width - Look::SeparatorInset, Look::SeparatorHeight});
    auto* sepRect = separator.GameObject().GetRectTransform();
    // Tied to the bottom edge, the line moves with it when the tile grows. Its length is fixed
    // here: a 900-wide tile gets 852, 24 short at each end.
    sepRect->anchorMin = sepRect->anchorMax = {0.5f, 0};
    sepRect->pivot = {0.5f, 0.5f};
    sepRect->anchoredPosition = {0, -Look::SeparatorDrop};
    separator.raycastTarget = false;

    // The amount widths and their length step are not set below and keep the defaults from Params.
    Params params;
    params.root = Platform::RefOf(tile.GetRectTransform());
    params.chest = Platform::RefOf(&chest);
    params.closedChest = Pictures::ClosedChest();
    params.openedChest = Pictures::OpenedChest();
    params.dayText = Platform::RefOf(&day);
    params.moneyText = Platform::RefOf(&money);
    params.buttonImage = Platform::RefOf(claimImage);
    params.claimButton = Platform::RefOf(&claim);
    params.claimRewardSprite = Pictures::ClaimButton();
    params.claimedRewardSprite = Pictures::ClaimedButton();
    params.buttonText = Platform::RefOf(caption);
    params.claimReward = Look::ClaimReward;
    params.claimedReward = Look::ClaimedReward;
    params.separator = separator.GameObject().Handle();
    params.expandedHeight = Look::ExpandedHeight;
    params.collapsedHeight = Look::CollapsedHeight;
    auto& view = tile.AddComponent<RewardItemView>(std::move(params));
    // Gives the chest its first sprite and applies the collapsed height before anyone sees the
    // tile.
    view.RedrawState();
    return view;
}

} // namespace Features::UI::Popups::RewardDaily
