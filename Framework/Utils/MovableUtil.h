#pragma once
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"

namespace Tolvix::Framework::Utils {

class MovableUtil {
public:
    // Tweens `movable`'s world position and rotation to `target`'s over `duration` (default easing), then
    // completes after `duration` seconds of game time; the tweens themselves are not awaited.
    static Platform::Tasks::Task<void> MoveWithRotationTo(Platform::SceneObject& movable,
                                                          const Platform::SceneObject& target, float duration);
    // Makes `movable` a child of `target` keeping its world pose, then tweens its local position to zero
    // and its local rotation to none; completes after `duration` seconds of game time.
    static Platform::Tasks::Task<void> MoveWithRotationLocalTo(Platform::SceneObject& movable,
                                                               Platform::SceneObject& target, float duration);
};

} // namespace Tolvix::Framework::Utils
