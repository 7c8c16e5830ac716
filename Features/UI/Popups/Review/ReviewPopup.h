#pragma once
// Asks the player to review the game in its store: one button, "Отзыв на " and the store's name, opening the
// store's review page. The store comes from the store configuration at every opening.
#include <memory>
#include <string>

#include "Features/UI/Popups/Review/StoreConfigs/IStoreConfig.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Features::UI::Popups::Review {

class ReviewPopup final : public ::UI::Popups::BasePopup {
public:
    static constexpr const char* ButtonPrefix = "Отзыв на ";

    struct Params {
        ::UI::Popups::BasePopup::Params popup;
        Platform::Ref<Platform::UI::Button> button;
        Platform::Ref<Platform::UI::Text> buttonText;
    };
    explicit ReviewPopup(Params params);

    // The standard popup under `parent` (a full-screen canvas).
    static ReviewPopup& Create(Platform::SceneObject& parent);

    // Stores the source and binds the store button to the link.
    void Construct(std::shared_ptr<StoreConfigs::IStoreConfig> newStoreConfig);
    // Reads the store, then opens; a failed read is logged and the popup stays closed.
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
    using BasePopup::Close;

    const std::string& Link() const noexcept { return link; }

protected:
    void OnDestroy() override;

private:
    static Platform::Tasks::Task<void> ShowWithStore(Platform::Ref<ReviewPopup> self,
                                                     std::shared_ptr<StoreConfigs::IStoreConfig> config,
                                                     Platform::Tasks::CancellationToken token);
    Platform::Ref<Platform::UI::Button> button;
    Platform::Ref<Platform::UI::Text> buttonText;
    std::shared_ptr<StoreConfigs::IStoreConfig> storeConfig;
    std::string link;
    System::Subscription click;
};

} // namespace Features::UI::Popups::Review

ZUZEZ_TYPE_NAME(Features::UI::Popups::Review::ReviewPopup, "Features.UI.Popups.Review.ReviewPopup");
