#pragma once
#include <utility>

#include "Scripts/Screens/Canvas/Args/CanvasArgs.h"
#include "Scripts/Screens/ScreenType.h"

namespace Canvas {
class AbstractCanvas;
}

namespace Screens {

class IScreenSwitcher {
public:
    virtual ~IScreenSwitcher() = default;
    // The screen activated last; null before the first switch.
    virtual ::Canvas::AbstractCanvas* CurrentScreen() = 0;
    // Pushes `type` and shows its screen with `args` (may be null).
    virtual void Switch(ScreenType type, ::Canvas::Args::CanvasArgsPtr args) = 0;
    template <class T>
    void Switch(::Canvas::Args::CanvasArgsPtr args) {
        Switch(ScreenType::Of<T>(), std::move(args));
    }
};

} // namespace Screens

ZUZEZ_TYPE_NAME(Screens::IScreenSwitcher, "Screens.IScreenSwitcher");
