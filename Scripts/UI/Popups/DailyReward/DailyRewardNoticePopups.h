#pragma once
// The two daily-reward notices: how many coins were received, and that a reward is waiting. Both dim the
// screen while they are open; the start-up gives them the dimmer.
#include <cstdint>
#include <memory>
#include <string>

#include "Framework/Context/AbstractContext.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Popups::DailyReward {

struct DimmedPopupContext final : Tolvix::Framework::Context::Record<DimmedPopupContext> {
    Miscs::Tinting* Tinting;
    explicit DimmedPopupContext(Miscs::Tinting* tinting) : Tinting(tinting) {}
    ZUZEZ_RECORD("Context", Tinting)
};

// A popup that turns the screen dimmer on while it opens and off when it closes. The fast close at start
// leaves the dimmer alone.
class DimmedPopup : public UI::Popups::BasePopup {
public:
    using Context = DimmedPopupContext;
    using BasePopup::BasePopup;
    using BasePopup::Close;

    void SetContext(std::shared_ptr<const Context> context) { _context = std::move(context); }
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
    void Close() override;

private:
    void Dim(bool on);
    std::shared_ptr<const Context> _context;
};

class DairyRewardedPopup final : public DimmedPopup {
public:
    static constexpr const char* Pattern = "{MONEY}";
    struct Params {
        UI::Popups::BasePopup::Params popup;
        Platform::Ref<Platform::UI::Text> text;
        std::string message = "Вы получили {MONEY} монет";
    };

    explicit DairyRewardedPopup(Params params) : DimmedPopup(params.popup), params(std::move(params)) {}

    static DairyRewardedPopup& Build(Platform::SceneObject& parent);

    using DimmedPopup::Show;
    // Sends the present event, fills the text with the amount and opens, not awaited.
    void Show(std::int32_t amount);
    const Params& Scene() const noexcept { return params; }

private:
    Params params;
};

} // namespace Popups::DailyReward

namespace UI::Popups::DailyReward {

class NotifyDairyRewardPopup final : public ::Popups::DailyReward::DimmedPopup {
public:
    struct Params {
        UI::Popups::BasePopup::Params popup;
        Platform::Ref<Platform::UI::Button> getRewardButton;
    };

    explicit NotifyDairyRewardPopup(Params params)
        : DimmedPopup(params.popup), getRewardButton(params.getRewardButton) {}

    static NotifyDairyRewardPopup& Build(Platform::SceneObject& parent);

    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& RewardButtonClicked() noexcept {
        return _rewardButtonClicked;
    }

protected:
    void SetUp() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::UI::Button> getRewardButton;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _rewardButtonClicked;
    System::Subscription click;
};

} // namespace UI::Popups::DailyReward
