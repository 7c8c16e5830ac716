#pragma once
// Shows exactly one screen at a time over a stack of screen types. When attached it finds, attaches and
// initialises every screen under its object and opens the menu; every frame the device back key goes to
// the screen on top of the stack. Requests run synchronously inside the raise that makes them.
#include <memory>
#include <unordered_map>
#include <vector>

#include "Common/System/Event.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/IScreenSwitcher.h"

namespace Screens {

struct ScreenSwitcherContext final : Tolvix::Framework::Context::Record<ScreenSwitcherContext> {
    ZUZEZ_RECORD("Context")
};

class ScreenSwitcher final : public Tolvix::Framework::Nodes::NodeBehaviour<ScreenSwitcherContext>,
                             public IScreenSwitcher {
public:
    using Context = ScreenSwitcherContext;
    using IScreenSwitcher::Switch;

    // The screen shown first is the main menu; a test may start with another.
    ScreenSwitcher();
    explicit ScreenSwitcher(ScreenType firstScreen) : firstScreen(firstScreen) {}

    ZUZEZ_CONTEXTFUL_NAME("Screens.ScreenSwitcher")

    ::Canvas::AbstractCanvas* CurrentScreen() override { return _currentScreen.Get(); }
    // Fails without changing anything when no screen of `type` is under the switcher.
    void Switch(ScreenType type, ::Canvas::Args::CanvasArgsPtr args) override;

    // The history, bottom first.
    const std::vector<ScreenType>& Stack() const noexcept { return _stack; }
    const std::vector<Platform::Ref<::Canvas::AbstractCanvas>>& Canvases() const noexcept { return _canvases; }

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;
    void OnDispose() override;
    void Update() override;

private:
    ::Canvas::AbstractCanvas& ScreenOf(ScreenType type) const;
    void ActivateCanvas(ScreenType type, const ::Canvas::Args::CanvasArgsPtr& args);
    void OnBack();
    void OnClearStack();

    ScreenType firstScreen;
    std::vector<Platform::Ref<::Canvas::AbstractCanvas>> _canvases;
    std::vector<ScreenType> _stack;
    std::unordered_map<ScreenType, Platform::Ref<::Canvas::AbstractCanvas>> _map;
    Platform::Ref<::Canvas::AbstractCanvas> _currentScreen;
    std::vector<System::Subscription> subscriptions;
};

} // namespace Screens

ZUZEZ_TYPE_NAME(Screens::ScreenSwitcher, "Screens.ScreenSwitcher");
