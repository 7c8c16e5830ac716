/*
 * Turns a screen's navigation calls into raised events, and ties showing and hiding its object to
 * the OnActivate and OnDisactivate hooks.
 */
#include "Scripts/Screens/Canvas/AbstractCanvas.h"

#include <typeindex>

namespace Canvas {

Screens::ScreenType AbstractCanvas::Type() const { return Screens::ScreenType(typeid(*this), FullTypeName()); }

void AbstractCanvas::Switch(Screens::ScreenType type, ArgsPtr args) { screenRequested.Raise(type, args); }

void AbstractCanvas::Back() { backRequest.Raise(); }

void AbstractCanvas::Activate(const ArgsPtr& args) {
    GameObject().SetActive(true);
    OnActivate(args);
}

void AbstractCanvas::Disactivate() {
    if (!GameObject().ActiveSelf()) return;
    // The hook runs while the object is still active, mirroring Activate; the check above keeps a
    // hidden screen from getting it twice.
    OnDisactivate();
    GameObject().SetActive(false);
}

void AbstractCanvas::ClearStack() { clearStackRequest.Raise(); }

bool AbstractCanvas::IsActive() const noexcept { return GameObject().ActiveSelf(); }

} // namespace Canvas
