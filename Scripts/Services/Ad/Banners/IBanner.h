#pragma once
#include <memory>

namespace Services::Ad::Banners {

class IBanner {
public:
    class Null;
    class HideScope;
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
class IBanner::HideScope {
public:
    explicit HideScope(std::shared_ptr<IBanner> banner);
    ~HideScope();
    HideScope(HideScope&& other) noexcept : banner(std::move(other.banner)) {}
    HideScope(const HideScope&) = delete;
    HideScope& operator=(const HideScope&) = delete;
    HideScope& operator=(HideScope&&) = delete;
    void Dispose();

private:
    std::shared_ptr<IBanner> banner;
};

struct BannerExtensions {
    static IBanner::HideScope HideWithScope(std::shared_ptr<IBanner> banner) {
        return IBanner::HideScope(std::move(banner));
    }
};

} // namespace Services::Ad::Banners
