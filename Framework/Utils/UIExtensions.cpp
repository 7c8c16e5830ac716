/*
 * Helpers for UI elements: one turns a button click into an awaitable that checks a flag frame by
 * frame, the other turns a layout rectangle into a scaled one placed in the world.
 */
#include "Framework/Utils/UIExtensions.h"

#include <memory>

#include "Common/System/Exception.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"

namespace Tolvix::Framework::Utils {

using Platform::Tasks::Task;

Task<void> UIExtensions::AwaitForClick(Platform::UI::Button& button,
                                       Platform::Tasks::CancellationToken cancellationToken) {
    // Shared with the listener, so the flag lives as long as either side still holds it.
    auto clicked = std::make_shared<bool>(false);
    System::Subscription listener = button.onClick.Subscribe([clicked] { *clicked = true; });
    while (true) {
        if (*clicked) co_return; // the listener ends with this frame
        if (cancellationToken.IsCancellationRequested()) {
            listener.Dispose();
            throw System::OperationCanceledException();
        }
        co_await Platform::Tasks::NextFrame();
    }
}

Platform::Rect UIExtensions::RectToScreenSpace(const Platform::UI::RectTransform& rect) {
    const Platform::SceneObject& o = rect.GameObject();
    Platform::Vector2 scale = o.LossyScale();
    Platform::Rect r = rect.GetRect();
    // A 200 by 100 rectangle at scale 0.5 and position (400, 300) becomes 100 by 50 with its
    // corner at (350, 275).
    float w = r.width * scale.x, h = r.height * scale.y;
    Platform::Vector2 p = o.WorldPosition();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

} // namespace Tolvix::Framework::Utils
