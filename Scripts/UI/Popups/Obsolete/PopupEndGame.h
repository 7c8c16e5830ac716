#pragma once
// The end of a game: winner and loser with avatar, name and level. Leaving it, by its back button or its
// close button, asks for the main menu. The last payout's coins fly to the winner's avatar.
#include <memory>

#include "Framework/Context/AbstractContext.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/GameEndResult.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Popups {

// The avatar loader is a scene component that outlives the popup.
struct PopupEndGameContext final : Tolvix::Framework::Context::Record<PopupEndGameContext> {
    Avatars::IAvatarLoader* AvatarLoader;
    explicit PopupEndGameContext(Avatars::IAvatarLoader* avatarLoader) : AvatarLoader(avatarLoader) {}
    ZUZEZ_RECORD("Context", AvatarLoader)
};

class PopupEndGame final : public AbstractPopup {
public:
    using Context = PopupEndGameContext;

    struct PlayerView {
        Platform::Ref<Platform::UI::RawImage> avatar;
        Platform::Ref<Platform::UI::Text> name;
        Platform::Ref<Platform::UI::Text> level;

        void SetInfo(Avatars::IAvatarLoader& avatarLoader, const ZuzezNet::PlayerInfoData& info);
    };
    struct Params {
        AbstractPopup::Params popup;
        PlayerView winner, loser;
        Platform::Ref<Platform::UI::Button> backMenuButton;
    };

    explicit PopupEndGame(Params params)
        : AbstractPopup(params.popup), winner(params.winner), loser(params.loser),
          backMenuButton(params.backMenuButton) {}

    ZUZEZ_CONTEXTFUL_NAME("Popups.PopupEndGame")

    // The popup's scene, parked off-screen until a controller slides it in.
    static PopupEndGame& Build(Platform::SceneObject& parent);

    // The popup uses the record given last.
    void SetContext(std::shared_ptr<const Context> context) { _context = std::move(context); }
    // Fills both panels, then asks to be shown. Without a context: NullReferenceException, nothing shown.
    void Show(const ZuzezNet::PlayerInfoData& winnerInfo, const ZuzezNet::PlayerInfoData& loserInfo);
    // The game's end result: its winner and loser.
    void Show(const Gameplay::ViewLogic::GameplayViews::GameEndResult& endGameData) {
        Show(endGameData.Winner, endGameData.Loser);
    }
    using AbstractPopup::Show;
    // Show(false), then RequestMainMenu.
    void Exit() override;

    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& RequestMainMenu() noexcept {
        return _requestMainMenu;
    }
    // Completes on the first frame after the popup next asks to be shown.
    Platform::Tasks::Task<void> WaitForNextShow();
    // The winner's avatar, where the last payout flies.
    Platform::SceneObject* WinnerViewTransform() const;

protected:
    void SetUp() override;
    void OnDestroy() override;

private:
    PlayerView winner, loser;
    Platform::Ref<Platform::UI::Button> backMenuButton;
    std::shared_ptr<const Context> _context;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _requestMainMenu;
    System::Subscription backClick;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::PopupEndGame, "Popups.PopupEndGame");
