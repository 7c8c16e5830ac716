#pragma once
// Stands in for real input: most waits complete at once.
#include "Framework/UI/InputPanels/InputHandler.h"

namespace Game::Scripts::UI {

class MockInput : public Tolvix::UI::InputPanels::InputHandler {
public:
    ZUZEZ_CONTEXTFUL_NAME("Game.Scripts.UI.MockInput")

    // The swipe wait uses the real detection; otherwise it completes at once.
    bool _realAwaitForSwipeWithDirection = true;
    // The end-of-hold wait lasts 10 hours of game time or until cancelled; otherwise it completes at once.
    bool _infinityAwaitForUnHold = true;

    Platform::Tasks::Task<void>
    AwaitForSwipeWithDirection(Direction awaitedDirection,
                               Platform::Tasks::CancellationToken cancellationToken) override;
    Platform::Tasks::Task<void> AwaitForPointerUp() override;
    Platform::Tasks::Task<void> AwaitForUnHold(Platform::Tasks::CancellationToken cancellationToken) override;
    Platform::Tasks::Task<void> AwaitForAction(System::Event<void()>& action) override;
};

} // namespace Game::Scripts::UI
