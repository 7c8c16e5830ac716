/*
 * Holds one shared do-nothing unit for each of the two ad kinds, built on the first call and kept
 * until the program ends, so the returned references stay valid between calls.
 */
#include "Scripts/Services/Ad/Interstitials/IInterstitialAd.h"
#include "Scripts/Services/Ad/RewardedAds/IRewardedAd.h"

namespace Services::Ad::RewardedAds {
const std::shared_ptr<IRewardedAd>& IRewardedAd::NullInstance() {
    static const std::shared_ptr<IRewardedAd> instance = std::make_shared<Null>();
    return instance;
}
} // namespace Services::Ad::RewardedAds

namespace Services::Ad::Interstitials {
const std::shared_ptr<IInterstitialAd>& IInterstitialAd::NullInstance() {
    static const std::shared_ptr<IInterstitialAd> instance = std::make_shared<Null>();
    return instance;
}
} // namespace Services::Ad::Interstitials
