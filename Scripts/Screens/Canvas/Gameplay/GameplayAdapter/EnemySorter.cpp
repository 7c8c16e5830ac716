/*
 * Compares two players by their places in a given list, after passing each place through
 * BoostByMePlayer.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"

namespace Gameplay::GameplayAdapter {

EnemySorter::EnemySorter(const ZuzezCore::Data::PlayerIdData& me, std::vector<ZuzezCore::Data::PlayerIdData> origin)
    : meIndex(-1), origin(std::move(origin)) {
    // The first match wins; without one meIndex stays -1.
    for (std::size_t i = 0; i < this->origin.size(); ++i)
        if (this->origin[i] == me) {
            meIndex = static_cast<int>(i);
            break;
        }
}

// Matches by id alone; a player outside the list gets -1, which Compare still passes on.
int EnemySorter::Index(const ZuzezNet::PlayerInfoData& profile) const {
    const std::int32_t id = profile.ID();
    for (std::size_t i = 0; i < origin.size(); ++i)
        if (origin[i].Id == id) return static_cast<int>(i);
    return -1;
}

int EnemySorter::Compare(const ZuzezNet::PlayerInfoData& x, const ZuzezNet::PlayerInfoData& y) const {
    const int a = BoostByMePlayer(Index(x)), b = BoostByMePlayer(Index(y));
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace Gameplay::GameplayAdapter
