#pragma once
// The offer to watch a rewarded ad for coins: the text for the reason, the amount, or the daily-limit text
// without the watch button.
#include <string>

#include "Features/UI/Popups/RewardAd/IRewardAdPopup.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Popups {

struct SuggestRewardAdPopupContext final : Tolvix::Framework::Context::Record<SuggestRewardAdPopupContext> {
    ZUZEZ_RECORD("Context")
};

class SuggestRewardAdPopup final : public UI::Popups::BasePopup {
public:
    using Context = SuggestRewardAdPopupContext;
    using Reason = Features::UI::Popups::RewardAd::IRewardAdPopup::Reason;
    static constexpr const char* Pattern = "{MONEY}";

    struct Params {
        UI::Popups::BasePopup::Params popup;
        Platform::Ref<Platform::UI::Text> text;
        Platform::Ref<Platform::UI::Button> button;
        int maxWatchCount = 10;
        std::string patternText, intentedText;
        std::string maxCountReachedText = "На сегодняшний день, вы исчерпали лимит просмотра рекламных роликов";
    };

    explicit SuggestRewardAdPopup(Params params) : BasePopup(params.popup), params(std::move(params)) {}

    // Hidden at start; under `parent`, which should cover the screen.
    static SuggestRewardAdPopup& Build(Platform::SceneObject& parent);

    // Binds the watch button to ButtonWatchAdClicked; once, at start-up.
    void SetContext(std::shared_ptr<const Context> context);
    void SetShowReason(Reason reason);
    // The limit reached: no button and the limit text; otherwise the button and every "{MONEY}" of the
    // text replaced by the price, taken as it is.
    void UpdateView(bool isMaxCountReached, std::int32_t pricePerWatch);
    void ShowButton(bool show);

    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& ButtonWatchAdClicked() noexcept {
        return _buttonWatchAdClicked;
    }
    int MaxWatchCount() const noexcept { return params.maxWatchCount; }
    void SetMaxWatchCount(int count) noexcept { params.maxWatchCount = count; }
    const Params& Scene() const noexcept { return params; }

protected:
    void OnDestroy() override;

private:
    Params params;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _buttonWatchAdClicked;
    System::Subscription click;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::SuggestRewardAdPopup, "Popups.SuggestRewardAdPopup");
