#pragma once
// Developer build only: four times a second the game writes what a test driver needs to play it through
// the window into "dev-state.json" in the user data folder: the current screen, every button that a click
// would reach, and, during a game, my hand with the moves the rules allow and the field's slots. Positions
// are window pixels of a window the size of the reference resolution, y down.
#include <string>

#include "Platform/Scene/Component.h"

namespace App {

class DeveloperChannel final : public Platform::Component {
public:
    // The state as JSON text, now.
    std::string Describe();

protected:
    void Start() override;

private:
    void Write();
};

} // namespace App
