#pragma once
// The daily-reward offer: once the account has logged in and today's reward can still be claimed, the
// daily-rewards popup opens (through the root's guards, which drop it while another popup of its group is
// open). Offered at most once per run.
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Features/OnStart/IStartUpFeature.h"

namespace Features::DailyRewards {
class IDailyRewards;
}
namespace Services::Net::Auths {
class IAuth;
}
namespace UI::Popups {
class IPopup;
}

namespace Features::OnStart {

class OpenRewardsStartUpFeature final : public IStartUpFeature {
public:
    OpenRewardsStartUpFeature(std::shared_ptr<DailyRewards::IDailyRewards> dailyRewards,
                              std::shared_ptr<::UI::Popups::IPopup> dailyRewardsPopup,
                              Platform::Ref<Services::Net::Auths::IAuth> auth);
    void Run(Platform::Tasks::CancellationToken token) override;

private:
    static Platform::Tasks::Task<void> Offer(std::shared_ptr<DailyRewards::IDailyRewards> dailyRewards,
                                             std::shared_ptr<::UI::Popups::IPopup> dailyRewardsPopup,
                                             Platform::Ref<Services::Net::Auths::IAuth> auth,
                                             Platform::Tasks::CancellationToken token);

    std::shared_ptr<DailyRewards::IDailyRewards> dailyRewards;
    std::shared_ptr<::UI::Popups::IPopup> dailyRewardsPopup;
    Platform::Ref<Services::Net::Auths::IAuth> auth;
};

} // namespace Features::OnStart
