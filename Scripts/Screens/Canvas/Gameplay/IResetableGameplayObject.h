#pragma once

namespace Gameplay {

// A table object that can be put back to its state at the start of a game.
class IResetableGameplayObject {
public:
    virtual ~IResetableGameplayObject() = default;
    virtual void ResetObject() = 0;
};

} // namespace Gameplay
