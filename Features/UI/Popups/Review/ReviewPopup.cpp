/*
 * Builds the review popup and opens it once the current store is known. Construct binds the button
 * to whatever link the popup holds at the moment of the click. Show waits for the store
 * configuration, then writes the link and the label, and only then lets the base popup open, so
 * the player does not see the button without its store. A missing configuration or a failed read
 * ends in the log instead.
 */
#include "Features/UI/Popups/Review/ReviewPopup.h"

#include "Platform/Log/Debug.h"
#include "Platform/Services/UrlOpener.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Elements/ExitButton.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups::Review {

namespace Look = ::UI::Popups::PopupLook;

namespace Texts {
constexpr const char* Title = "Нравится игра?";
constexpr const char* Body = "Оцените нас в магазине — это очень помогает нам делать игру лучше!";
} // namespace Texts

namespace {
// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{900, 560};
    static constexpr Look::Box body{{0, 30}, {760, 140}};
    static constexpr int bodyFont = 34;
    static constexpr Look::Box store{{0, -170}, {680, 110}};
    // The store button's label: this large at most, smaller down to the least, within the button less the
    // margin.
    static constexpr int storeFontLargest = 44, storeFontSmallest = 22;
    static constexpr float storeLabelMargin = 48;
};

// A long store name takes a smaller font rather than leaving the button.
void FitLabel(Platform::UI::Text& label, std::string text) {
    constexpr int Largest = Layout::storeFontLargest, Smallest = Layout::storeFontSmallest;
    label.text = std::move(text);
    label.fontSize = Largest;
    const auto* rt = label.GameObject().GetRectTransform();
    // Without a rectangle a width of 600 is assumed, which leaves 552 for the text after the
    // margin.
    const float room = (rt ? rt->GetRect().width : 600) - Layout::storeLabelMargin;
    // Steps down from 44 by 2, so it stops at exactly 22 after at most 11 steps. A name too wide
    // even at 22 keeps that size and is not shortened.
    while (label.fontSize > Smallest && label.PreferredSize().x > room)
        label.fontSize -= 2;
}
} // namespace

// Only the two button references are kept here; the frame's own parts go to the base class.
ReviewPopup::ReviewPopup(Params params)
    : BasePopup(params.popup), button(params.button), buttonText(params.buttonText) {}

ReviewPopup& ReviewPopup::Create(Platform::SceneObject& parent) {
    auto frame = ::UI::Popups::MakePopupFrame(parent, "ReviewPopup", Layout::panel, Texts::Title);
    auto& panel = *frame.panel;
    auto& body = Look::Body(panel, Texts::Body, Layout::bodyFont, Layout::body.position, Layout::body.size);
    body.alignment = Platform::UI::TextAnchor::MiddleCenter;
    // The label starts as the bare prefix; the store's name is appended at each opening.
    auto& store = Look::Button(panel, "Store", ButtonPrefix, Layout::store.position, Layout::store.size);
    Params params;
    params.popup = frame.Popup();
    params.button = Platform::RefOf(&store);
    params.buttonText = Platform::RefOf(store.GameObject().GetComponentInChildren<Platform::UI::Text>());
    return frame.root->AddComponent<ReviewPopup>(std::move(params));
}

void ReviewPopup::Construct(std::shared_ptr<StoreConfigs::IStoreConfig> newStoreConfig) {
    storeConfig = std::move(newStoreConfig);
    // Dropping the old subscription first keeps one click from opening the link twice after a
    // second call, and leaves none behind if the button is gone.
    click.Dispose();
    // Opens the link and nothing else: the popup stays open, nothing is stored.
    if (auto* b = button.Get())
        click = b->OnClick().Subscribe([this] { Platform::Services::IUrlOpener::Current().Open(link); });
}

void ReviewPopup::OnDestroy() {
    // The handler captures a plain `this`, so it must be unsubscribed before the popup goes away.
    click.Dispose();
    BasePopup::OnDestroy();
}

Platform::Tasks::Task<void> ReviewPopup::Show(Platform::Tasks::CancellationToken token) {
    // The coroutine is static and gets a reference and its own share of the configuration, so the
    // wait does not depend on the popup staying alive.
    return ShowWithStore(Platform::RefOf(this), storeConfig, std::move(token));
}

Platform::Tasks::Task<void> ReviewPopup::ShowWithStore(Platform::Ref<ReviewPopup> self,
                                                       std::shared_ptr<StoreConfigs::IStoreConfig> config,
                                                       Platform::Tasks::CancellationToken token) {
    if (!config) {
        Platform::Debug::LogError("Failed to load store config: the popup has no store configuration");
        // Returning normally means the caller's await succeeds although nothing opened; the log is
        // the only sign.
        co_return;
    }
    using R = Utils::Result<StoreConfigs::StoreData>;
    R result = co_await config->CurrentStoreAsync();
    if (auto* error = result.As<R::Error>()) {
        Platform::Debug::LogError("Failed to load store config: " + System::MessageOf(error->Exception));
        co_return;
    }
    // The popup may have been destroyed during the read, so it is looked up only now.
    ReviewPopup* popup = self.Get();
    if (!popup) co_return;
    // These names refer into `result`, which stays in the coroutine until it finishes.
    const auto& [name, url] = result.As<R::Success>()->Data;
    popup->link = url;
    if (auto* label = popup->buttonText.Get()) FitLabel(*label, ButtonPrefix + name);
    co_await popup->BasePopup::Show(std::move(token));
}

} // namespace Features::UI::Popups::Review
