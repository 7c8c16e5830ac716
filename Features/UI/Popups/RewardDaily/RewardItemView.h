#pragma once
// One day of the daily-rewards cycle: the day, its chest and its amount; today's tile is taller and carries
// the claim button.
#include <cstdint>
#include <memory>
#include <string>

#include "Common/System/TypeName.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Features::UI::Popups::RewardDaily {

class RewardItemView final : public Platform::Component {
public:
    static constexpr const char* DayFormat = "День {0}";

    struct State {
        std::int32_t day = 0; // index in the cycle, 0 first
        std::int32_t amount = 0;
        bool claimed = false;
        bool expanded = false; // today's tile
        bool isLast = false;
        bool operator==(const State&) const = default;
    };

    struct Params {
        Platform::Ref<Platform::UI::RectTransform> root;
        Platform::Ref<Platform::UI::Image> chest;
        std::shared_ptr<Platform::Rendering::Sprite> closedChest, openedChest;
        Platform::Ref<Platform::UI::Text> dayText, moneyText;
        int moneyTextWidthForShort = 300;
        int moneyTextWidthForWidth = 400;
        int widthStepOnLength = 4;
        Platform::Ref<Platform::UI::Image> buttonImage;
        Platform::Ref<Platform::UI::Button> claimButton;
        std::shared_ptr<Platform::Rendering::Sprite> claimRewardSprite, claimedRewardSprite;
        Platform::Ref<Platform::UI::Text> buttonText;
        std::string claimReward, claimedReward;
        Platform::Ref<Platform::SceneObject> separator;
        int expandedHeight = 100;
        int collapsedHeight = 100;
    };

    // What the standard tile looks like.
    struct Look {
        static constexpr int ExpandedHeight = 176;
        static constexpr int CollapsedHeight = 92;
        static constexpr const char* ClaimReward = "Забрать";
        static constexpr const char* ClaimedReward = "Получено";
        // The tile's parts on its middle line, measured from its left edge (the claim button from its right).
        static constexpr float DayLeft = 32;
        static constexpr Platform::Vector2 DaySize{170, 60};
        static constexpr int DayFont = 36;
        static constexpr float ChestCentre = 262;
        static constexpr float CoinCentre = 362;
        static constexpr Platform::Vector2 CoinSize{52, 52};
        static constexpr float AmountLeft = 400;
        static constexpr Platform::Vector2 AmountSize{300, 60};
        static constexpr int AmountFont = 42;
        static constexpr float ClaimRight = 32;
        static constexpr Platform::Vector2 ClaimSize{300, 96};
        static constexpr int ClaimFont = 40;
        // The separator along the bottom edge, inset from the ends, just below it.
        static constexpr float SeparatorInset = 48, SeparatorHeight = 2, SeparatorDrop = 3;
    };

    explicit RewardItemView(Params params) : params(std::move(params)) {}

    // The standard tile under `parent`, `width` wide, with the drawn chests and buttons.
    static RewardItemView& Create(Platform::SceneObject& parent, std::string name, float width);

    Platform::UI::Button& ClaimButton() const { return *params.claimButton; }
    const Params& Parts() const noexcept { return params; }

    // Written by the popup, which then redraws the tile.
    State currentState;

    void RedrawState();
    void Assign(State state);
    void AssignClaimed();

private:
    Params params;
};

} // namespace Features::UI::Popups::RewardDaily

ZUZEZ_TYPE_NAME(Features::UI::Popups::RewardDaily::RewardItemView, "Features.UI.Popups.RewardDaily.RewardItemView");
