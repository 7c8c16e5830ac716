#pragma once
// An opponent's profile, opened by a tap on the opponent's seat, with a button to report the player. It
// drives the BasePopup on its own object; the one that started last in the running engine is the one
// ShowWithInfo fills.
#include <optional>

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/ReportPopup.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Popups {

class EnemyProfilePopup final : public Platform::Component {
public:
    struct Params {
        Platform::Ref<Platform::UI::RawImage> avatar;
        Platform::Ref<Platform::UI::Text> nameText, moneyText, levelText, playedCountText, winsCountText,
            winsPercentageText;
        Platform::Ref<Platform::UI::Button> reportButton;
        Platform::Ref<ReportPopup> reportPopup;
    };

    explicit EnemyProfilePopup(Params params) : params(std::move(params)) {}

    // A BasePopup and this component on one object under `parent`; its report button leads to `reportPopup`.
    static EnemyProfilePopup& Build(Platform::SceneObject& parent, ReportPopup& reportPopup);

    // Fills the registered popup and opens it. A missing argument is an ArgumentNullException naming it; before
    // any profile popup has started, an InvalidOperationException. Nothing opens then.
    static void ShowWithInfo(Avatars::IAvatarLoader* avatarLoader, const ZuzezNet::PlayerInfoData* playerInfoData);

    void SetInfo(Avatars::IAvatarLoader& avatarLoader, const ZuzezNet::PlayerInfoData& info);
    UI::Popups::BasePopup* Popup() const noexcept { return _basePopup.Get(); }
    const Params& Scene() const noexcept { return params; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Params params;
    std::optional<ZuzezNet::PlayerInfoData> _infoData;
    Platform::Ref<UI::Popups::BasePopup> _basePopup;
    System::Subscription reportClick;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::EnemyProfilePopup, "Popups.EnemyProfilePopup");
