#pragma once
// The base of every full screen. A screen never shows another itself: it raises a switch, back or
// clear-stack request, and the screen switcher carries it out. Screens name themselves with
// ZUZEZ_CONTEXTFUL_NAME and ZUZEZ_TYPE_NAME (the same dotted name).
#include <memory>
#include <string_view>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Scripts/Screens/Canvas/Args/CanvasArgs.h"
#include "Scripts/Screens/ScreenType.h"

namespace Canvas {

// The screen's own node context is empty: screens take their services through their own SetContext.
struct AbstractCanvasContext final : Tolvix::Framework::Context::Record<AbstractCanvasContext> {
    ZUZEZ_RECORD("Context")
};

class AbstractCanvas : public Tolvix::Framework::Nodes::NodeBehaviour<AbstractCanvasContext> {
public:
    using Context = AbstractCanvasContext;
    using ArgsPtr = Args::CanvasArgsPtr;

    // Every screen names its concrete class.
    std::string_view FullTypeName() const override = 0;
    // The concrete class of this screen.
    Screens::ScreenType Type() const;

    System::Event<void(Screens::ScreenType, const ArgsPtr&)>& ScreenRequested() noexcept { return screenRequested; }
    System::Event<void()>& BackRequest() noexcept { return backRequest; }
    System::Event<void()>& ClearStackRequest() noexcept { return clearStackRequest; }

    // Called once by the switcher, after every screen is attached.
    virtual void Init() = 0;
    // `args` may be null.
    virtual void OnActivate(const ArgsPtr& args) = 0;
    virtual void OnDisactivate() = 0;
    // Raises ScreenRequested.
    virtual void Switch(Screens::ScreenType type, ArgsPtr args);
    template <class T>
    void Switch(ArgsPtr args) {
        Switch(Screens::ScreenType::Of<T>(), std::move(args));
    }
    // Raises BackRequest; screens that do something else on the back key override it.
    virtual void Back();

    // Shows the screen's object, then OnActivate.
    void Activate(const ArgsPtr& args);
    // Only when shown: OnDisactivate, then hides the object.
    void Disactivate();
    void ClearStack();
    bool IsActive() const noexcept;

private:
    System::Event<void(Screens::ScreenType, const ArgsPtr&)> screenRequested;
    System::Event<void()> backRequest;
    System::Event<void()> clearStackRequest;
};

} // namespace Canvas

ZUZEZ_TYPE_NAME(Canvas::AbstractCanvas, "Canvas.AbstractCanvas");
