#include "Platform/Services/AdSdk.h"

#include <cmath>
#include <limits>

#include "Platform/Core/Engine.h"
#include "Platform/Input/Input.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/Component.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Platform::Services::Ads {

namespace {

// A function static, so the slot is built on first use and does not depend on the initialization
// order of other files. Its factory supplies a placeholder.
ServiceSlot<IAdSdk>& Slot() {
    static ServiceSlot<IAdSdk> slot([] { return std::make_shared<PlaceholderAdSdk>(); });
    return slot;
}

using Rendering::Color;
namespace DC = UI::DefaultControls;

// The on-screen texts of the placeholder, in one place.
namespace Texts {
constexpr const char* Badge = "РЕКЛАМА · ЗАГЛУШКА";
constexpr const char* Title = "Здесь будет реклама";
constexpr const char* Note = "Это заглушка: настоящая реклама не загружается и не показывается.";
// Ends with a space because the unit id is appended directly, as it is to Banner.
constexpr const char* Unit = "Рекламный блок: ";
constexpr const char* Close = "Закрыть";
// The braces mark where RewardInText puts the seconds, 5 giving "Награда через 5 с". Without them
// find returns npos and replace throws std::out_of_range.
constexpr const char* RewardIn = "Награда через {} с";
constexpr const char* RewardDone = "Награда получена";
constexpr const char* Banner = "Рекламный баннер · заглушка · ";
} // namespace Texts

std::string RewardInText(int seconds) {
    std::string text = Texts::RewardIn;
    text.replace(text.find("{}"), 2, std::to_string(seconds));
    return text;
}

// Runs `work` on a later frame while the engine runs; nothing without an engine.
void Later(double realSeconds, std::function<void()> work) {
    // Without an engine the work is dropped, not kept for a later one.
    if (auto* engine = Engine::TryCurrent()) engine->Schedule(TimeBase::Real, realSeconds, std::move(work));
}

class PlaceholderFullScreenAd;

// The overlay of a full-screen placeholder: counts the rewarded countdown down in real time and ends the ad
// when the close button is clicked.
class PlaceholderAdOverlay final : public Component {
public:
    // Weak, because the scene owns this component and the ad can be gone before it.
    std::weak_ptr<PlaceholderFullScreenAd> ad;
    Ref<UI::Text> countdown;
    double remaining = 0; // real seconds until the reward; <= 0 when none is pending
    // No countdown value is -1, so the first Update with a pending reward writes the text.
    int shownSeconds = -1;

    // Before every other component: the ad takes the back key, as a real full-screen ad does.
    int ExecutionOrder() const noexcept override { return std::numeric_limits<int>::min() / 2; }

protected:
    void Update() override;
};

// A full-screen ad whose overlay belongs to the scene, while the ad keeps only a weak handle and
// the click subscription. Close takes the overlay down and reports Dismissed; Destroy takes it
// down and silences the ad for good. It must be held by a shared_ptr, since its events and the
// overlay reach it through weak_from_this.
class PlaceholderFullScreenAd final : public IFullScreenAd,
                                      public std::enable_shared_from_this<PlaceholderFullScreenAd> {
public:
    PlaceholderFullScreenAd(AdKind kind, std::string unitId, std::shared_ptr<const PlaceholderAdOptions> options)
        : kind(kind), unitId(std::move(unitId)), options(std::move(options)) {}
    AdKind Kind() const override { return kind; }
    const std::string& UnitId() const override { return unitId; }
    bool IsDestroyed() const override { return destroyed; }

    void Show() override {
        // The handle is true only while the overlay lives, so a second Show during display does
        // nothing, while one after Close builds a new overlay.
        if (destroyed || overlay) return;
        if (!Engine::TryCurrent()) {
            Raise([](PlaceholderFullScreenAd& a) { a.FailedToShow.Raise("No screen"); });
            return;
        }
        BuildOverlay();
        // Queued together for the next frame, so handlers never run inside Show.
        Raise([](PlaceholderFullScreenAd& a) {
            a.Shown.Raise();
            a.Impression.Raise(std::optional<std::string>("{\"unit\":\"" + a.unitId + "\",\"placeholder\":true}"));
        });
    }
    void Destroy() override {
        // Also stops events that Raise has already queued, as they test this flag when their turn
        // comes.
        destroyed = true;
        RemoveOverlay();
    }

    // Leaves destroyed unset, because Raise would otherwise drop the Dismissed event.
    void Close() {
        if (destroyed) return;
        RemoveOverlay();
        Raise([](PlaceholderFullScreenAd& a) { a.Dismissed.Raise(); });
    }
    void Grant() {
        Raise([](PlaceholderFullScreenAd& a) { a.Rewarded.Raise(Reward{10, "coins"}); });
    }

private:
    // Raised on the next frame, and only while the ad lives.
    void Raise(std::function<void(PlaceholderFullScreenAd&)> event) {
        // Weak, so a queued event does not prolong the ad's life; if the last owner lets go before
        // the next frame, the event is lost.
        std::weak_ptr<PlaceholderFullScreenAd> self = weak_from_this();
        Later(0, [self, event = std::move(event)] {
            auto ad = self.lock();
            if (ad && !ad->destroyed) event(*ad);
        });
    }

    void BuildOverlay() {
        Scene& scene = Engine::Current().GetScene();
        auto& canvas = DC::CreateCanvas(scene, "PlaceholderAd " + unitId, options->sortingOrder);
        SceneObject& root = canvas.GameObject();
        auto& backdrop = DC::CreateImage(root, "Backdrop", Color::FromRgba8(8, 12, 20, 235));
        backdrop.GameObject().GetRectTransform()->Stretch();

        auto& panel = DC::CreateImage(root, "Panel", Color::FromRgba8(34, 44, 62), {0, 0}, {1180, 660});
        SceneObject& p = panel.GameObject();
        DC::CreateImage(p, "Frame", Color::FromRgba8(232, 190, 80), {0, 0}, {1180, 660}).raycastTarget = false;
        // 12 units smaller than Frame both ways, which leaves a border of 6 on each side. Neither
        // image takes raycasts, so they do not stand in the way of clicks.
        DC::CreateImage(p, "Inner", Color::FromRgba8(34, 44, 62), {0, 0}, {1168, 648}).raycastTarget = false;
        auto& badgeBack = DC::CreateImage(p, "BadgeBack", Color::FromRgba8(232, 190, 80), {0, 270}, {520, 64});
        badgeBack.raycastTarget = false;
        auto& badge = DC::CreateText(badgeBack.GameObject(), "Badge", Texts::Badge, 32, {}, {520, 64});
        badge.fontStyle = Rendering::FontStyle::Bold;
        badge.color = Color::FromRgba8(34, 30, 20);
        auto& title = DC::CreateText(p, "Title", Texts::Title, 64, {0, 140}, {1100, 90});
        title.fontStyle = Rendering::FontStyle::Bold;
        auto& note = DC::CreateText(p, "Note", Texts::Note, 30, {0, 50}, {1080, 50});
        note.color = Color::FromRgba8(200, 208, 222);
        auto& unit = DC::CreateText(p, "Unit", Texts::Unit + unitId, 30, {0, -10}, {1080, 50});
        unit.color = Color::FromRgba8(150, 200, 255);

        auto& view = root.AddComponent<PlaceholderAdOverlay>();
        view.ad = weak_from_this();
        // Other kinds leave remaining at 0, and the overlay's Update then handles the back key
        // only.
        if (kind == AdKind::Rewarded) {
            auto& count = DC::CreateText(p, "Countdown",
                                         RewardInText(static_cast<int>(std::ceil(options->rewardedCountdownSeconds))),
                                         44, {0, -110}, {1000, 70});
            count.color = Color::FromRgba8(255, 214, 102);
            count.fontStyle = Rendering::FontStyle::Bold;
            view.countdown = RefOf(&count);
            view.remaining = options->rewardedCountdownSeconds;
            // Update ignores a countdown that is not above zero, so a setting of 0 has to be
            // granted here.
            if (view.remaining <= 0) Grant();
        }
        auto& close = DC::CreateButton(p, "Close", Texts::Close, {0, -230}, {360, 90});
        close.GameObject().GetComponent<UI::Image>()->color = Color::FromRgba8(200, 70, 70);
        std::weak_ptr<PlaceholderFullScreenAd> self = weak_from_this();
        // The ad owns this subscription, so a shared pointer in the callback could keep the ad
        // alive through its own member.
        closeClick = close.OnClick().Subscribe([self] {
            if (auto ad = self.lock()) ad->Close();
        });
        // A weak handle: if the scene destroys the overlay by itself, it reads as none and Show
        // can build another.
        overlay = root.Handle();
    }

    void RemoveOverlay() {
        // Can run inside the overlay's own Update, through Close. Destroy only marks the tree and
        // the memory lasts until FreeDestroyed, so that Update can still return normally.
        closeClick.Dispose();
        if (auto* o = overlay.Get()) o->GetScene().Destroy(*o);
        overlay = {};
    }

    AdKind kind;
    std::string unitId;
    std::shared_ptr<const PlaceholderAdOptions> options;
    bool destroyed = false;
    Ref<SceneObject> overlay;
    System::Subscription closeClick;

    friend class PlaceholderAdOverlay;
};

void PlaceholderAdOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Input::ConsumeKeyDown(KeyCode::Escape);
        if (auto a = ad.lock()) a->Close(); // as the close button: no reward before the countdown ends
        return;
    }
    // Once the reward is granted, remaining stays at or below zero, so this return also prevents a
    // second grant.
    if (remaining <= 0) return;
    remaining -= Engine::Current().UnscaledDeltaTime();
    auto* text = countdown.Get();
    if (remaining <= 0) {
        if (text) text->text = Texts::RewardDone;
        if (auto a = ad.lock()) a->Grant();
        return;
    }
    // Rounded up, so with 4.2 seconds left the text says 5, and 1 stays until the reward is due.
    // The text is rewritten only when the whole number changes, not on each frame.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (seconds != shownSeconds && text) {
        shownSeconds = seconds;
        text->text = RewardInText(seconds);
    }
}

// Turns each Load into one delayed result, so two calls give two results. The ads it makes share
// its options.
class PlaceholderLoader final : public IAdLoader, public std::enable_shared_from_this<PlaceholderLoader> {
public:
    PlaceholderLoader(AdKind kind, std::shared_ptr<const PlaceholderAdOptions> options)
        : kind(kind), options(std::move(options)) {}
    AdKind Kind() const override { return kind; }
    void Load(const std::string& unitId) override {
        std::weak_ptr<PlaceholderLoader> self = weak_from_this();
        // The unit id is copied, since the caller's string may be gone when the delay ends. A
        // loader released meanwhile reports nothing.
        Later(options->loadLatencySeconds, [self, unitId] {
            auto loader = self.lock();
            if (!loader) return;
            // Read when the delay ends, not when Load is called.
            if (loader->options->loadSucceeds)
                loader->Loaded.Raise(std::make_shared<PlaceholderFullScreenAd>(loader->kind, unitId, loader->options));
            else
                loader->FailedToLoad.Raise(loader->options->failMessage);
        });
    }

private:
    AdKind kind;
    std::shared_ptr<const PlaceholderAdOptions> options;
};

// A strip at the bottom of the screen. Load and Show are independent: Load only reports a result
// after the delay, and Show draws the strip whether or not a load has finished.
class PlaceholderBanner final : public IBannerView, public std::enable_shared_from_this<PlaceholderBanner> {
public:
    PlaceholderBanner(std::string unitId, AdSize size, std::shared_ptr<const PlaceholderAdOptions> options)
        : unitId(std::move(unitId)), size(size), options(std::move(options)) {}
    const std::string& UnitId() const override { return unitId; }
    AdSize Size() const override { return size; }
    bool IsDestroyed() const override { return destroyed; }
    void Load() override {
        std::weak_ptr<PlaceholderBanner> self = weak_from_this();
        Later(options->loadLatencySeconds, [self] {
            auto banner = self.lock();
            // Destroying the banner during the delay suppresses both outcomes.
            if (!banner || banner->destroyed) return;
            if (banner->options->loadSucceeds)
                banner->Loaded.Raise();
            else
                banner->FailedToLoad.Raise(banner->options->failMessage);
        });
    }
    void Show() override {
        // Repeated calls keep the strip already on screen, and a destroyed banner cannot be shown
        // again.
        if (destroyed || strip || !Engine::TryCurrent()) return;
        auto& canvas =
            DC::CreateCanvas(Engine::Current().GetScene(), "PlaceholderBanner " + unitId, options->sortingOrder - 1);
        SceneObject& root = canvas.GameObject();
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        auto& back = DC::CreateImage(root, "Strip", Color::FromRgba8(232, 190, 80), {}, {w, h});
        auto* rt = back.GameObject().GetRectTransform();
        // Anchor and pivot both sit at the bottom centre, so the zero position below rests the
        // strip's lower edge on the canvas's.
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {0, 0};
        // For a 320 by 50 banner this is 314 by 44, a border of 3 on each side; the label's font
        // size is then 20.
        DC::CreateImage(back.GameObject(), "Inner", Color::FromRgba8(40, 34, 24), {}, {w - 6, h - 6}).raycastTarget =
            false;
        auto& label = DC::CreateText(back.GameObject(), "Label", Texts::Banner + unitId, static_cast<int>(h * 0.4f), {},
                                     {w - 40, h});
        label.color = Color::FromRgba8(255, 224, 140);
        strip = root.Handle();
    }
    void Destroy() override {
        destroyed = true;
        if (auto* o = strip.Get()) o->GetScene().Destroy(*o);
        strip = {};
    }

private:
    std::string unitId;
    AdSize size;
    std::shared_ptr<const PlaceholderAdOptions> options;
    bool destroyed = false;
    Ref<SceneObject> strip;
};

} // namespace

IAdSdk& IAdSdk::Current() { return Slot().Get(); }
// Shares ownership, so a caller can keep this service alive even after SetCurrent installs
// another.
std::shared_ptr<IAdSdk> IAdSdk::CurrentShared() { return Slot().Shared(); }
void IAdSdk::SetCurrent(std::shared_ptr<IAdSdk> sdk) { Slot().Set(std::move(sdk)); }

// One shared options object serves the loaders, banners and ads that come from this service.
PlaceholderAdSdk::PlaceholderAdSdk(PlaceholderAdOptions o)
    : options(std::make_shared<PlaceholderAdOptions>(std::move(o))) {}

std::shared_ptr<IAdLoader> PlaceholderAdSdk::CreateLoader(AdKind kind) {
    return std::make_shared<PlaceholderLoader>(kind, options);
}
std::shared_ptr<IBannerView> PlaceholderAdSdk::CreateBanner(const std::string& unitId, AdSize size) {
    return std::make_shared<PlaceholderBanner>(unitId, size, options);
}

std::shared_ptr<IAdLoader> ScriptedAdSdk::CreateLoader(AdKind kind) {
    // Kept here as well as returned, so whoever drives the script can reach the loader the code
    // under it asked for.
    loaders.push_back(std::make_shared<Loader>(kind));
    return loaders.back();
}
std::shared_ptr<IBannerView> ScriptedAdSdk::CreateBanner(const std::string& unitId, AdSize size) {
    banners.push_back(std::make_shared<Banner>(unitId, size));
    return banners.back();
}

// Raises at once, inside the call, unlike the placeholder's queued events. After destruction it
// does nothing, a rule the other raising methods of ads and banners share.
void ScriptedAdSdk::Ad::RaiseShown() {
    if (!destroyed) Shown.Raise();
}
void ScriptedAdSdk::Ad::RaiseDismissed() {
    if (!destroyed) Dismissed.Raise();
}
void ScriptedAdSdk::Ad::RaiseFailedToShow(const std::string& message) {
    if (!destroyed) FailedToShow.Raise(message);
}
void ScriptedAdSdk::Ad::RaiseRewarded(Reward reward) {
    if (!destroyed) Rewarded.Raise(reward);
}
void ScriptedAdSdk::Ad::RaiseImpression(std::optional<std::string> raw) {
    if (!destroyed) Impression.Raise(raw);
}
void ScriptedAdSdk::Ad::RaiseClicked() {
    if (!destroyed) Clicked.Raise();
}

std::shared_ptr<ScriptedAdSdk::Ad> ScriptedAdSdk::Loader::CompleteLoad() {
    // The ad takes the unit id of the latest request: after "first" and "second" it gets "second".
    // With no request the id is empty. Requests are not removed, so a further call makes another
    // ad with the same id.
    ads.push_back(std::make_shared<Ad>(kind, requests.empty() ? std::string() : requests.back()));
    // A copy of the pointer, because a Loaded handler may complete another load and grow the list;
    // the ad returned is still the one made here.
    auto ad = ads.back();
    Loaded.Raise(ad);
    return ad;
}
// Adds no ad and leaves the recorded requests, so a later CompleteLoad can still succeed for the
// same id.
void ScriptedAdSdk::Loader::FailLoad(const std::string& message) { FailedToLoad.Raise(message); }

void ScriptedAdSdk::Banner::RaiseLoaded() {
    if (!destroyed) Loaded.Raise();
}
void ScriptedAdSdk::Banner::RaiseFailedToLoad(const std::string& message) {
    if (!destroyed) FailedToLoad.Raise(message);
}

} // namespace Platform::Services::Ads
