// The seating of one game on the table's seat views.
#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"

namespace Gameplay::GameplayAdapter {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

PlayerViews::PlayerViews(const ZuzezNet::PlayerInfoData& me, Platform::Ref<TableViewPlayer::MeTablePlayerView> meView,
                         const std::vector<ZuzezNet::PlayerInfoData>& enemies,
                         const std::vector<Platform::Ref<TableViewPlayer::EnemyPlayerView>>& enemyViews,
                         Avatars::IAvatarLoader* avatarLoader, const TableViewPlayer::AvatarTintParams& tintParams) {
    // My seat is checked before any seat changes, so a missing one fails with the table untouched.
    auto& mine = *EnsureNotNull(meView.Get());
    mine.Activate(std::make_shared<TableViewPlayer::PlayerView::Context>(avatarLoader, me, tintParams));
    Add(me.ID(), Platform::Ref<TableViewPlayer::PlayerView>(meView));

    // A wrong opponent count throws here, before any opponent seat is hidden, though my seat is
    // already active. With three opponents, enemies[0] gets enemyViews[2], enemies[1] gets
    // enemyViews[0] and enemies[2] gets enemyViews[1].
    const auto reordered = Reorder(enemyViews, enemies.size());
    // Every seat is hidden first and the loop below shows the needed ones again: one opponent with
    // three views leaves views 1 and 2 hidden.
    for (const auto& view : enemyViews)
        if (auto* v = view.Get()) v->DisActivate();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // An index past the list becomes null, so two opponents with one view end in the
        // exception, not in a read out of range.
        auto* view = EnsureNotNull(i < reordered.size() ? reordered[i].Get() : nullptr);
        view->Activate(std::make_shared<TableViewPlayer::PlayerView::Context>(avatarLoader, enemies[i], tintParams));
        Add(enemies[i].ID(), Platform::RefOf<TableViewPlayer::PlayerView>(view));
    }
    Freeze();
}

PlayerViews::PlayerViews(const std::vector<ZuzezNet::PlayerInfoData>& players, const std::vector<ViewRef>& views,
                         Avatars::IAvatarLoader* avatarLoader, const TableViewPlayer::AvatarTintParams& tintParams) {
    // Hiding goes by scene order, before the reordering below: two players with four views hide
    // views 2 and 3.
    for (std::size_t i = players.size(); i < views.size(); ++i)
        if (auto* view = views[i].Get()) view->DisActivate();
    // Yields an empty reference past the end, so a short list can still be put in four-player
    // order and fails at the null check below.
    auto at = [&views](std::size_t i) { return i < views.size() ? views[i] : ViewRef(); };
    std::vector<ViewRef> seats = players.size() == 4 ? std::vector<ViewRef>{at(0), at(3), at(1), at(2)} : views;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& profile = players[i];
        auto* view = EnsureNotNull(i < seats.size() ? seats[i].Get() : nullptr, "Local table view is not found");
        // Adding comes before activating, so a repeated player id throws before its second view is
        // shown.
        Add(profile.ID(), Platform::RefOf(view));
        view->Activate(std::make_shared<TableViewPlayer::PlayerView::Context>(avatarLoader, profile, tintParams));
    }
    Freeze();
}

} // namespace Gameplay::GameplayAdapter
