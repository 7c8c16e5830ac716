#pragma once
#include "Platform/Scene/Vectors.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform::UI {
class Button;
class RectTransform;
} // namespace Platform::UI

namespace Tolvix::Framework::Utils {

class UIExtensions {
public:
    // Completes at the first click of `button` after the call, seen within a frame; a cancelled token ends
    // it with OperationCanceledException (checked within the call too); a click wins over a cancellation
    // seen at the same check. The listener is gone once the wait ends.
    static Platform::Tasks::Task<void> AwaitForClick(Platform::UI::Button& button,
                                                     Platform::Tasks::CancellationToken cancellationToken);
    // The layout rectangle scaled by the world scale, centred on the world position.
    static Platform::Rect RectToScreenSpace(const Platform::UI::RectTransform& rect);
};

} // namespace Tolvix::Framework::Utils
