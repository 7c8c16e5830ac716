#pragma once
#include <functional>
#include <memory>

#include "Scripts/Services/Ad/AdStatus.h"

namespace Services::Ad::RewardedAds {

class IRewardedAd {
public:
    class Null;
    static const std::shared_ptr<IRewardedAd>& NullInstance();

    virtual ~IRewardedAd() = default;
    virtual AdStatus Status() = 0;
    virtual void Load() = 0;
    // `onSuccess` runs when the viewer has earned the reward, at most once per show.
    virtual void Show(std::function<void()> onSuccess) = 0;
};

// Always Idle; never loads, never rewards.
class IRewardedAd::Null final : public IRewardedAd {
public:
    AdStatus Status() override { return AdStatus::Idle; }
    void Load() override {}
    void Show(std::function<void()>) override {}
};

} // namespace Services::Ad::RewardedAds
