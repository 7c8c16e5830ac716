#pragma once
// The players ranked around the player: one row each, the own row marked by its place's colour and the glowing
// lines around it, the own figures pinned below the list, and a button that offers coins for a rewarded ad.
// The rows are rebuilt from the leaderboard service at every opening.
#include <cstdint>
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Features/UI/Popups/LeaderBoard/RatingItemView.h"
#include "Features/UI/Popups/RewardAd/IRewardedAdScreen.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Template.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Avatars/IAvatarStorage.h"
#include "Scripts/Features/LeaderBoards/ILeaderBoard.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Features::UI::Popups::LeaderBoard {

class LeaderBoardPopup final : public ::UI::Popups::BasePopup {
public:
    struct Params {
        ::UI::Popups::BasePopup::Params popup;
        // Holds the rows as children; its height becomes the sum of theirs.
        Platform::Ref<Platform::UI::RectTransform> listRoot;
        Platform::Ref<RatingItemView> selfItemView;
        Platform::Ref<Platform::UI::Button> moreCoinsButton;
        Platform::Template<RatingItemView> ratingItemViewPrefab;
        std::int32_t range = 20;
    };
    struct Texts {
        static constexpr const char* Title = "Рейтинг игроков";
        static constexpr const char* YourPlace = "Ваше место";
        static constexpr const char* MoreCoins = "Больше монет";
    };

    explicit LeaderBoardPopup(Params params) : BasePopup(params.popup), params(std::move(params)) {}

    // The standard popup under `parent` (a full-screen canvas).
    static LeaderBoardPopup& Create(Platform::SceneObject& parent);

    // Stores the services and binds the more-coins button to the rewarded-ad screen. Called once; a second
    // call replaces the first.
    void Construct(std::shared_ptr<LeaderBoards::ILeaderBoard> newBoard,
                   Platform::Ref<::Services::Net::Auths::IAuth> newAuth,
                   Platform::Ref<RewardAd::IRewardedAdScreen> newRewardAdPopup,
                   Platform::Ref<Avatars::IAvatarStorage> newAvatarStorage);

    // Rebuilds the rows, then opens; a failed query fails the task, keeps the old rows and leaves the popup
    // closed.
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
    using BasePopup::Close;

    // A refresh for scene controls, not awaited.
    void RedrawState();
    // Destroys every row, the last first (they go at the end of the frame).
    void ClearList();

    const Params& Parts() const noexcept { return params; }

protected:
    void OnDestroy() override;

private:
    struct Bound {
        std::shared_ptr<LeaderBoards::ILeaderBoard> leaderBoard;
        Platform::Ref<::Services::Net::Auths::IAuth> auth;
        Platform::Ref<Avatars::IAvatarStorage> avatarStorage;
    };
    static Platform::Tasks::Task<void> ShowAsync(Platform::Ref<LeaderBoardPopup> self,
                                                 Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> FetchContent(Platform::Ref<LeaderBoardPopup> self, Bound services,
                                                    Platform::Tasks::CancellationToken token);
    // The live row just above `row` in the list, if any: rows being destroyed this frame do not count.
    RatingItemView* PreviousRow(const RatingItemView& row) const;

    Params params;
    Bound services;
    System::Subscription moreCoinsClick;
};

} // namespace Features::UI::Popups::LeaderBoard

ZUZEZ_TYPE_NAME(Features::UI::Popups::LeaderBoard::LeaderBoardPopup, "Features.UI.Popups.LeaderBoard.LeaderBoardPopup");
