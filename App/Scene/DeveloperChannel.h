#pragma once
// In the developer build and in the tests' played copy of the game: four times a second the game writes
// what a test driver needs to play it through the window into "dev-state.json" in the user data folder: the
// current screen, every control that a click would reach, the settings and, during a game, my hand with the
// moves the rules allow and the field's slots. Positions are window pixels of a window the size of the
// reference resolution, y down.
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
