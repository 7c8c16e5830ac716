#pragma once
#include <memory>

namespace Services::Ad::Banners {

class IBanner {
public:
    class Null;
    // The shared null banner.
    static const std::shared_ptr<IBanner>& NullInstance();

    virtual ~IBanner() = default;
    virtual void ShowNewBanner() = 0;
    virtual void HideCurrentBanner() = 0;
};

// Logs a warning for each call and shows nothing.
class IBanner::Null final : public IBanner {
public:
    void ShowNewBanner() override;
    void HideCurrentBanner() override;
};

// Hides the banner while it lives and shows a new one when it goes.
class IBannerHideScope {
public:
    explicit IBannerHideScope(std::shared_ptr<IBanner> banner);
    ~IBannerHideScope();
    IBannerHideScope(IBannerHideScope&& other) noexcept : banner(std::move(other.banner)) {}
    IBannerHideScope(const IBannerHideScope&) = delete;
    IBannerHideScope& operator=(const IBannerHideScope&) = delete;
    IBannerHideScope& operator=(IBannerHideScope&&) = delete;
    void Dispose();

private:
    std::shared_ptr<IBanner> banner;
};

struct BannerExtensions {
    static IBannerHideScope HideWithScope(std::shared_ptr<IBanner> banner) {
        return IBannerHideScope(std::move(banner));
    }
};

} // namespace Services::Ad::Banners
