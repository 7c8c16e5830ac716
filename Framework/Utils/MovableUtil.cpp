/*
 * Moves an object onto another by starting a position and a rotation tween together and then
 * waiting out their common duration.
 */
#include "Framework/Utils/MovableUtil.h"

#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"

namespace Tolvix::Framework::Utils {

using Platform::Tasks::Task;

Task<void> MovableUtil::MoveWithRotationTo(Platform::SceneObject& movable, const Platform::SceneObject& target,
                                           float duration) {
    // The target's pose is read once, here; if the target moves later, the tween does not follow
    // it.
    Platform::Tweening::Move(movable, target.WorldPosition(), duration);
    Platform::Tweening::Rotate(movable, target.WorldRotation(), duration);
    co_await Platform::Tasks::Delay(duration);
}

Task<void> MovableUtil::MoveWithRotationLocalTo(Platform::SceneObject& movable, Platform::SceneObject& target,
                                                float duration) {
    // Parenting comes first, because the zero local pose below means the target's own pose only
    // for its child.
    movable.SetParent(&target, true);
    Platform::Tweening::LocalMove(movable, {0, 0}, duration);
    Platform::Tweening::LocalRotate(movable, 0, duration);
    co_await Platform::Tasks::Delay(duration);
}

} // namespace Tolvix::Framework::Utils
