#pragma once
// Where the parts of a running game's go-to-menu popups lie on their panel (canvas units, centres from the
// panel's centre): the emblem in its glow over the message, the one button at the bottom.
#include "Platform/Scene/Vectors.h"

namespace UI::Popups::GameSession {

struct GameSessionLook {
    using Vector2 = Platform::Vector2;

    static constexpr Vector2 panelSize{920, 600};
    static constexpr Vector2 emblemAt{0, 95};
    static constexpr int glowSide = 260, glowPicture = 128, emblemSide = 170;
    static constexpr int messageFont = 34;
    static constexpr Vector2 messageAt{0, -70}, messageSize{780, 130};
    static constexpr Vector2 buttonAt{0, -215}, buttonSize{380, 100};
};

} // namespace UI::Popups::GameSession
