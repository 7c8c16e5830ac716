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
    auto add = [this](std::int32_t id, Platform::Ref<TableViewPlayer::PlayerView> view) {
        if (!playerToViews.emplace(id, std::move(view)).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            std::to_string(id));
    };
    auto& mine = *EnsureNotNull(meView.Get());
    mine.Activate(std::make_shared<TableViewPlayer::PlayerView::Context>(avatarLoader, me, tintParams));
    add(me.ID(), Platform::Ref<TableViewPlayer::PlayerView>(meView));

    const auto reordered = Reorder(enemyViews, enemies.size());
    for (const auto& view : enemyViews)
        if (auto* v = view.Get()) v->DisActivate();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        auto* view = EnsureNotNull(i < reordered.size() ? reordered[i].Get() : nullptr);
        view->Activate(std::make_shared<TableViewPlayer::PlayerView::Context>(avatarLoader, enemies[i], tintParams));
        add(enemies[i].ID(), Platform::RefOf<TableViewPlayer::PlayerView>(view));
    }
    Freeze();
}

} // namespace Gameplay::GameplayAdapter
