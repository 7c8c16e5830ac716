/*
 * Answers which seat view belongs to a player id, using an ordered map with a flat list of the
 * same views beside it. The map is filled first, and Freeze then copies it into the list, so
 * entries added later stay out of the list until Freeze runs again.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"

#include "ZuzezCore/Player/AbstractPlayer.h"

namespace Gameplay::GameplayAdapter {

PlayerViews::PlayerViews(std::map<std::int32_t, ViewRef> map) : playerToViews(std::move(map)) { Freeze(); }

void PlayerViews::Add(std::int32_t id, ViewRef view) {
    // emplace leaves an existing seat as it was, so a duplicate id throws without replacing the
    // first view.
    if (!playerToViews.emplace(id, std::move(view)).second)
        throw System::ArgumentException("An item with the same key has already been added. Key: " + std::to_string(id));
}

void PlayerViews::Freeze() {
    cachedViews.clear();
    cachedViews.reserve(playerToViews.size());
    // The map iterates by ascending id: seats added for 7 and then 3 are listed as 3, 7.
    for (const auto& [id, view] : playerToViews)
        cachedViews.push_back(view);
}

// Null means either an unseated id or a seat whose view is gone.
TableViewPlayer::PlayerView* PlayerViews::Find(std::int32_t id) const {
    auto it = playerToViews.find(id);
    return it == playerToViews.end() ? nullptr : it->second.Get();
}

TableViewPlayer::PlayerView& PlayerViews::View(const ZuzezCore::Player::AbstractPlayer& player) const {
    return View(player.Id());
}

TableViewPlayer::PlayerView& PlayerViews::View(std::int32_t id) const {
    auto it = playerToViews.find(id);
    if (it == playerToViews.end()) throw System::KeyNotFoundException("Player not found: " + std::to_string(id));
    // A destroyed seat view is a NullReferenceException, never freed memory.
    return *it->second;
}

} // namespace Gameplay::GameplayAdapter
