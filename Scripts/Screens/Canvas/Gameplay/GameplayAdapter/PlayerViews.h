#pragma once
// The seat map of one game: which seat view shows a given player id. Built once, on the first render of
// the game's first snapshot; seats never move during a game.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Scene/Ref.h"
#include "ZuzezCore/Data/PlayerIdData.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Avatars {
class IAvatarLoader;
}
namespace ZuzezCore::Player {
class AbstractPlayer;
}
namespace Gameplay::TableViewPlayer {
class PlayerView;
class MeTablePlayerView;
class EnemyPlayerView;
struct AvatarTintParams;
} // namespace Gameplay::TableViewPlayer

namespace Gameplay::GameplayAdapter {

// Orders the opponents by seat, starting with the player who sits after me and wrapping around:
// [A, B, me, C] gives C, A, B.
class EnemySorter {
public:
    EnemySorter(const ZuzezCore::Data::PlayerIdData& me, std::vector<ZuzezCore::Data::PlayerIdData> origin);

    bool operator()(const ZuzezNet::PlayerInfoData& x, const ZuzezNet::PlayerInfoData& y) const {
        return Compare(x, y) < 0;
    }
    int Compare(const ZuzezNet::PlayerInfoData& x, const ZuzezNet::PlayerInfoData& y) const;
    // The first seat whose id is the profile's (names are not compared); -1 for none.
    int Index(const ZuzezNet::PlayerInfoData& profile) const;
    int BoostByMePlayer(int index) const { return index < meIndex ? index + 100000 : index; }
    int MeIndex() const { return meIndex; }

private:
    int meIndex;
    std::vector<ZuzezCore::Data::PlayerIdData> origin;
};

class PlayerViews {
public:
    using ViewRef = Platform::Ref<TableViewPlayer::PlayerView>;

    // Activates my seat and one opponent seat per opponent (in seating order; three opponents take the
    // opponent seats in the order [2, 0, 1]) and hides the rest. Fails with "Wrong enemy count" for other
    // than 1 to 3 opponents and with NullReferenceException for a missing opponent seat.
    PlayerViews(const ZuzezNet::PlayerInfoData& me, Platform::Ref<TableViewPlayer::MeTablePlayerView> meView,
                const std::vector<ZuzezNet::PlayerInfoData>& enemies,
                const std::vector<Platform::Ref<TableViewPlayer::EnemyPlayerView>>& enemyViews,
                Avatars::IAvatarLoader* avatarLoader, const TableViewPlayer::AvatarTintParams& tintParams);
    // From a ready map.
    explicit PlayerViews(std::map<std::int32_t, ViewRef> playerToViews);
    // From the profiles of the game's players and every raw seat view in scene order: the seats beyond the
    // players are hidden, four players take the seats in the order [0, 3, 1, 2], and a missing seat is a
    // NullReferenceException "Local table view is not found".
    PlayerViews(const std::vector<ZuzezNet::PlayerInfoData>& players, const std::vector<ViewRef>& views,
                Avatars::IAvatarLoader* avatarLoader, const TableViewPlayer::AvatarTintParams& tintParams);

    // Every seat view in use, by ascending player id.
    const std::vector<ViewRef>& All() const { return cachedViews; }
    // "Player not found: {0}" (KeyNotFoundException) for an unseated id.
    TableViewPlayer::PlayerView& View(std::int32_t id) const;
    TableViewPlayer::PlayerView& View(const ZuzezCore::Data::PlayerIdData& id) const { return View(id.Id); }
    // The seat of a player of the older player model, by its id.
    TableViewPlayer::PlayerView& View(const ZuzezCore::Player::AbstractPlayer& player) const;
    // The seat of `id`, or null; never throws.
    TableViewPlayer::PlayerView* Find(std::int32_t id) const;

    // The opponent seats reordered for `count` opponents.
    template <class T>
    static std::vector<T> Reorder(const std::vector<T>& views, std::size_t count);
    // The reorders for one and for two opponents, who keep their seats.
    template <class T>
    static void Shuffle1(std::vector<T>&) {}
    template <class T>
    static void Shuffle2(std::vector<T>&) {}

private:
    // A second seat for an id is an ArgumentException.
    void Add(std::int32_t id, ViewRef view);
    void Freeze();

    std::map<std::int32_t, Platform::Ref<TableViewPlayer::PlayerView>> playerToViews;
    std::vector<Platform::Ref<TableViewPlayer::PlayerView>> cachedViews;
};

template <class T>
std::vector<T> PlayerViews::Reorder(const std::vector<T>& views, std::size_t count) {
    if (count == 1 || count == 2) return views;
    if (count == 3) {
        if (views.size() < 3) throw System::NullReferenceException("element of type EnemyPlayerView is null");
        return {views[2], views[0], views[1]};
    }
    throw System::Exception("Wrong enemy count");
}

} // namespace Gameplay::GameplayAdapter
