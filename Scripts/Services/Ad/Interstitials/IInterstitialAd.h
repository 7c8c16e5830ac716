/*
 * Contract for an ad that is loaded first and shown later, with Status telling the caller which
 * step is possible; Null lets callers hold a unit without testing for a null pointer.
 */
#pragma once
#include <memory>

#include "Scripts/Services/Ad/AdStatus.h"

namespace Services::Ad::Interstitials {

class IInterstitialAd {
public:
    class Null;
    static const std::shared_ptr<IInterstitialAd>& NullInstance();

    virtual ~IInterstitialAd() = default;
    virtual AdStatus Status() = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
};

// Always Idle; does nothing.
class IInterstitialAd::Null final : public IInterstitialAd {
public:
    AdStatus Status() override { return AdStatus::Idle; }
    void Load() override {}
    void Show() override {}
};

} // namespace Services::Ad::Interstitials
