#pragma once
// The rewarded-ad offer: it sets the offer text for the reason, asks the server for the reward size, opens
// the offer with the amount (or the daily-limit text), starts the ad on the watch button and counts the
// watched ads per day of the year in the stored "max_watched".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Features/UI/Popups/RewardAd/IRewardAdPopup.h"
#include "Features/UI/Popups/RewardAd/IRewardedAdScreen.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/Node.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "Scripts/UI/Popups/SuggestRewardAdPopup.h"

namespace Screens::Canvas::MultiplayerLobby {

// Scene components and services that outlive the presenter; the server client is held weakly.
struct RewardAdPopupPMContext final : Tolvix::Framework::Context::Record<RewardAdPopupPMContext> {
    Popups::SuggestRewardAdPopup* SuggestRewardAdPopup;
    UI::Popups::INotifyPopup* NotifyPopup;
    Features::UI::Popups::RewardAd::IRewardedAdScreen* AdLoadScreen;
    Platform::Ref<INetApi> NetApi;

    RewardAdPopupPMContext(Popups::SuggestRewardAdPopup* suggestRewardAdPopup, UI::Popups::INotifyPopup* notifyPopup,
                           Features::UI::Popups::RewardAd::IRewardedAdScreen* adLoadScreen,
                           Platform::Ref<INetApi> netApi)
        : SuggestRewardAdPopup(suggestRewardAdPopup), NotifyPopup(notifyPopup), AdLoadScreen(adLoadScreen),
          NetApi(std::move(netApi)) {}
    ZUZEZ_RECORD("Context", SuggestRewardAdPopup, NotifyPopup, AdLoadScreen, NetApi)
};

class RewardAdPopupPM final : public Tolvix::Framework::Nodes::Node<RewardAdPopupPMContext>,
                              public Features::UI::Popups::RewardAd::IRewardAdPopup {
public:
    using Context = RewardAdPopupPMContext;
    static constexpr const char* MaxWatchedKey = "max_watched";

    // The daily counter; stored as {"Count":3,"DayOfYear":120}.
    struct MaxWatched {
        std::int32_t Count = 0;
        std::int32_t DayOfYear = 1;
    };

    ZUZEZ_CONTEXTFUL_NAME("Screens.Canvas.MultiplayerLobby.RewardAdPopupPM")

    void SuggestRewardedAd(Reason reason) override;

    std::int32_t RewardSize() const noexcept { return _rewardSize; }
    int MaxWatchCount() const;
    bool IsMaxCountReached() const;

    // The stored counter; nothing stored, or a stored text that is not such a counter (with a warning),
    // reads as none watched today.
    static MaxWatched ReadMaxWatched();
    static std::optional<MaxWatched> ParseMaxWatched(std::string_view text);
    static std::string WriteMaxWatched(const MaxWatched& value);

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;
    void OnDispose() override;

private:
    void NetApiOnAdRewardSize(std::int32_t amount);
    void TryShowRewardAd();
    void OnAdWatched();

    std::int32_t _rewardSize = 0;
    // The ad's success may come after the presenter has gone; it checks this first.
    std::shared_ptr<bool> life = std::make_shared<bool>(true);
    System::Subscription sizeSubscription, watchSubscription;
};

} // namespace Screens::Canvas::MultiplayerLobby
