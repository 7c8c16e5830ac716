#pragma once
// Hides the advertising banner, then shows the popup. It never shows a banner again.
#include <memory>

#include "Scripts/Services/Ad/Banners/IBanner.h"
#include "Scripts/UI/Popups/IPopup.h"

namespace UI::Popups {

class HideBannerPopup final : public IPopup {
public:
    HideBannerPopup(PopupPtr origin, std::shared_ptr<Services::Ad::Banners::IBanner> banner)
        : origin(std::move(origin)), banner(std::move(banner)) {}

    bool Shown() const override { return origin->Shown(); }
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override {
        banner->HideCurrentBanner();
        return origin->Show(std::move(token));
    }

private:
    PopupPtr origin;
    std::shared_ptr<Services::Ad::Banners::IBanner> banner;
};

} // namespace UI::Popups
