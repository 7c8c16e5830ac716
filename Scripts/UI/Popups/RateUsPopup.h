#pragma once
// Asks the player to rate the game in the store. It counts the games won in the stored settings and, when
// the menu is reopened after a game, shows itself at a few win counts until the player has followed it.
// The popup it drives is the BasePopup on its own object; the one created last is the one the static
// operations act on.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/UI/Button.h"
#include "Scripts/UI/Popups/BasePopup.h"

class RateUsPopup final : public Platform::Component {
public:
    static constexpr const char* CountKey = "game_win_count";
    static constexpr const char* AlreadyRatedKey = "already_rated_us";

    struct Params {
        // The store page of the game: a setting of the build.
        std::string applicationURL = "https://store.example.com/apps/zuzez/review";
        std::vector<std::int32_t> showOnWinCount{3, 30, 100, 200, 300, 400, 500};
        Platform::Ref<Platform::UI::Button> rateButton, laterButton;
    };

    RateUsPopup() = default;
    explicit RateUsPopup(Params params) : params(std::move(params)) {}

    // The popup's scene: a BasePopup and this component on one object under `parent`.
    static RateUsPopup& Build(Platform::SceneObject& parent);

    // Shows the prompt when the stored win count is one of the list and the player has not rated yet.
    // Before a prompt exists: InvalidOperationException.
    static void TryShow();
    // Adds one win to the stored count.
    static void GameWin();
    static std::int32_t WinCount();
    static bool AlreadyRated();

    void Show();
    void Close();
    // Opens the store page; only a page that opened marks the prompt as followed.
    void RateUs();
    // Clears the rated flag and the win count.
    void ResetRated();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static RateUsPopup& Require();

    Params params;
    Platform::Ref<UI::Popups::BasePopup> _basePopup;
    System::Subscription rateClick, laterClick;
};

ZUZEZ_TYPE_NAME(RateUsPopup, "RateUsPopup");
