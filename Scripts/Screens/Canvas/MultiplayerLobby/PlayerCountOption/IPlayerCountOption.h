#pragma once
#include <cstdint>

namespace Screens::Canvas::MultiplayerLobby::PlayerCountOption {

// The table size the player has chosen.
class IPlayerCountOption {
public:
    virtual ~IPlayerCountOption() = default;
    virtual std::int32_t SelectedCount() = 0;
    virtual void UpdateCount(std::int32_t count) = 0;
};

} // namespace Screens::Canvas::MultiplayerLobby::PlayerCountOption
