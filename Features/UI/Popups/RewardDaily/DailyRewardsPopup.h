#pragma once
// The days of the daily-reward cycle as a column of tiles: days passed show opened chests, today's tile is
// enlarged with the claim button, and a tease line follows it. Everything is read from the daily-rewards
// service at every opening; the popup keeps no reward state of its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Features/UI/Popups/RewardDaily/RewardItemView.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Text.h"
#include "Scripts/Features/DailyRewards/IDailyRewards.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Features::UI::Popups::RewardDaily {

class DailyRewardsPopup final : public ::UI::Popups::BasePopup {
public:
    static constexpr int MaxSupportedDays = 7;
    static constexpr const char* NoConnection = "No connection";

    struct Params {
        ::UI::Popups::BasePopup::Params popup;
        // In display order, one per day of the cycle.
        std::vector<Platform::Ref<RewardItemView>> rewardItemViews;
        Platform::Ref<Platform::UI::LayoutGroup> layoutGroup;
        Platform::Ref<Platform::SceneObject> teaseText;
        Platform::Ref<Platform::UI::Text> teaseTextContent;
    };
    // What the standard popup says.
    struct Texts {
        static constexpr const char* Title = "Ежедневные награды";
        static constexpr const char* Tease = "Заходите каждый день — награды растут!";
    };

    explicit DailyRewardsPopup(Params params);

    // The standard popup under `parent` (a full-screen canvas).
    static DailyRewardsPopup& Create(Platform::SceneObject& parent);

    // Binds every tile's claim button. Called once; a second call is refused with InvalidOperationException
    // (it would claim twice per click).
    void Construct(std::shared_ptr<DailyRewards::IDailyRewards> newDailyRewards, Platform::Ref<INetApi> newNetApi);

    // Refreshes the tiles from the server, then opens; a failed refresh fails the task and the popup stays
    // closed.
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
    using BasePopup::Close;

    Platform::Tasks::Task<void> UpdateContent(Platform::Tasks::CancellationToken token);
    // Normal while a claim is possible, bold otherwise.
    void UpdateTeaseStyle(bool canClaim);

    const std::vector<Platform::Ref<RewardItemView>>& RewardItemViews() const noexcept {
        return params.rewardItemViews;
    }
    Platform::SceneObject* TeaseText() const noexcept { return params.teaseText.Get(); }
    Platform::UI::Text* TeaseTextContent() const noexcept { return params.teaseTextContent.Get(); }

protected:
    void OnDestroy() override;

private:
    static Platform::Tasks::Task<void> ShowAsync(Platform::Ref<DailyRewardsPopup> self,
                                                 Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> UpdateContentAsync(Platform::Ref<DailyRewardsPopup> self,
                                                          std::shared_ptr<DailyRewards::IDailyRewards> rewards,
                                                          Platform::Ref<INetApi> netApi,
                                                          Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> ClaimAsync(Platform::Ref<DailyRewardsPopup> self,
                                                  Platform::Ref<RewardItemView> tile,
                                                  std::shared_ptr<DailyRewards::IDailyRewards> rewards,
                                                  Platform::Tasks::CancellationToken token);
    // Puts the tease line right after today's tile among the tiles' siblings.
    void PlaceTeaseAfter(const RewardItemView& today);

    Params params;
    std::shared_ptr<DailyRewards::IDailyRewards> dailyRewards;
    Platform::Ref<INetApi> netApi;
    bool constructed = false;
    std::vector<System::Subscription> claimClicks;
};

} // namespace Features::UI::Popups::RewardDaily

ZUZEZ_TYPE_NAME(Features::UI::Popups::RewardDaily::DailyRewardsPopup,
                "Features.UI.Popups.RewardDaily.DailyRewardsPopup");
