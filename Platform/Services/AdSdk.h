#pragma once
// The advertising SDK as the game's ad adapters use it. No ad network exists on the desktop: the default
// SDK is a stand-in that "loads" after a configurable latency with a configurable outcome and shows plainly
// labelled placeholder ads drawn on an overlay canvas (full-screen ones with the unit id and a close button,
// the rewarded one with a countdown that grants its reward only when it completes; the banner a labelled
// strip). Nothing is contacted. Every event is raised on the main thread, from a frame, never inside the
// call that caused it; a destroyed object raises nothing more. ScriptedAdSdk is the tests' hand-driven fake.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/System/Event.h"

namespace Platform::Services::Ads {

enum class AdKind { Interstitial, Rewarded };

struct AdSize {
    int width = 0, height = 0;
    bool operator==(const AdSize&) const = default;
};

struct Reward {
    double amount = 0;
    std::string type;
};

// A loaded interstitial or rewarded ad.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual AdKind Kind() const = 0;
    virtual const std::string& UnitId() const = 0;
    virtual void Show() = 0;
    // Takes it off screen without events; nothing is raised afterwards.
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    System::Event<void()> Clicked;
    System::Event<void()> Shown;
    System::Event<void(const std::string&)> FailedToShow;
    // The impression's raw text; none when the event carries no data.
    System::Event<void(const std::optional<std::string>&)> Impression;
    System::Event<void()> Dismissed;
    System::Event<void(const Reward&)> Rewarded;
};

class IAdLoader {
public:
    virtual ~IAdLoader() = default;
    virtual AdKind Kind() const = 0;
    virtual void Load(const std::string& unitId) = 0;

    System::Event<void(const std::shared_ptr<IFullScreenAd>&)> Loaded;
    System::Event<void(const std::string&)> FailedToLoad;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual const std::string& UnitId() const = 0;
    virtual AdSize Size() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    System::Event<void()> Loaded;
    System::Event<void(const std::string&)> FailedToLoad;
    System::Event<void()> LeftApplication;
    System::Event<void()> ReturnedToApplication;
    System::Event<void()> Clicked;
    System::Event<void(const std::optional<std::string>&)> Impression;
};

class IAdSdk {
public:
    virtual ~IAdSdk() = default;
    virtual void SetAgeRestrictedUser(bool restricted) = 0;
    virtual std::shared_ptr<IAdLoader> CreateLoader(AdKind kind) = 0;
    // A banner at the bottom centre of the screen.
    virtual std::shared_ptr<IBannerView> CreateBanner(const std::string& unitId, AdSize size) = 0;
    // The banner size for a screen `widthDp` wide.
    virtual AdSize StickyBannerSize(int widthDp) const = 0;

    // The SDK of the running engine (the placeholder unless replaced); null restores it.
    static IAdSdk& Current();
    static std::shared_ptr<IAdSdk> CurrentShared();
    static void SetCurrent(std::shared_ptr<IAdSdk> sdk);
};

// How the placeholder behaves.
struct PlaceholderAdOptions {
    double loadLatencySeconds = 1.0; // real time
    bool loadSucceeds = true;
    std::string failMessage = "No fill";
    double rewardedCountdownSeconds = 5.0; // real time
    int sortingOrder = 30000;
    int bannerHeightDp = 90;
};

class PlaceholderAdSdk final : public IAdSdk {
public:
    explicit PlaceholderAdSdk(PlaceholderAdOptions options = {});
    void SetAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
    std::shared_ptr<IAdLoader> CreateLoader(AdKind kind) override;
    std::shared_ptr<IBannerView> CreateBanner(const std::string& unitId, AdSize size) override;
    AdSize StickyBannerSize(int widthDp) const override { return {widthDp, options->bannerHeightDp}; }

    // Changes reach loads and shows that start afterwards.
    PlaceholderAdOptions& Options() noexcept { return *options; }
    bool AgeRestricted() const noexcept { return ageRestricted; }

private:
    std::shared_ptr<PlaceholderAdOptions> options;
    bool ageRestricted = false;
};

// Driven by hand: loads, shows and their outcomes happen when the test says so. Records everything.
class ScriptedAdSdk final : public IAdSdk {
public:
    class Ad;
    class Loader;
    class Banner;

    void SetAgeRestrictedUser(bool restricted) override { ageRestrictedCalls.push_back(restricted); }
    std::shared_ptr<IAdLoader> CreateLoader(AdKind kind) override;
    std::shared_ptr<IBannerView> CreateBanner(const std::string& unitId, AdSize size) override;
    AdSize StickyBannerSize(int widthDp) const override { return {widthDp, bannerHeight}; }

    int bannerHeight = 50;
    std::vector<bool> ageRestrictedCalls;
    std::vector<std::shared_ptr<Loader>> loaders;
    std::vector<std::shared_ptr<Banner>> banners;
};

class ScriptedAdSdk::Ad final : public IFullScreenAd {
public:
    Ad(AdKind kind, std::string unitId) : kind(kind), unitId(std::move(unitId)) {}
    AdKind Kind() const override { return kind; }
    const std::string& UnitId() const override { return unitId; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }
    bool IsDestroyed() const override { return destroyed; }

    // Raise the ad's events as the SDK would (nothing once destroyed).
    void RaiseShown();
    void RaiseDismissed();
    void RaiseFailedToShow(const std::string& message);
    void RaiseRewarded(Reward reward = {10, "coins"});
    void RaiseImpression(std::optional<std::string> raw);
    void RaiseClicked();

    int shows = 0;

private:
    AdKind kind;
    std::string unitId;
    bool destroyed = false;
};

class ScriptedAdSdk::Loader final : public IAdLoader {
public:
    explicit Loader(AdKind kind) : kind(kind) {}
    AdKind Kind() const override { return kind; }
    void Load(const std::string& unitId) override { requests.push_back(unitId); }

    // Answers the last request: a new ad, or a failure.
    std::shared_ptr<Ad> CompleteLoad();
    void FailLoad(const std::string& message);

    std::vector<std::string> requests;
    std::vector<std::shared_ptr<Ad>> ads;

private:
    AdKind kind;
};

class ScriptedAdSdk::Banner final : public IBannerView {
public:
    Banner(std::string unitId, AdSize size) : unitId(std::move(unitId)), size(size) {}
    const std::string& UnitId() const override { return unitId; }
    AdSize Size() const override { return size; }
    void Load() override { ++loads; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }
    bool IsDestroyed() const override { return destroyed; }

    void RaiseLoaded();
    void RaiseFailedToLoad(const std::string& message);

    int loads = 0, shows = 0;

private:
    std::string unitId;
    AdSize size;
    bool destroyed = false;
};

} // namespace Platform::Services::Ads
