/*
 * Copies poses onto scene objects, either once or for as long as a reactive property keeps sending
 * them.
 */
#include "Framework/Utils/TransformUtils.h"

#include "Platform/Reactive/SubscriptionLifetime.h"

namespace Tolvix::Framework::Utils {

void TransformUtils::SetLocalPose(Platform::SceneObject& transform, const Platform::Pose& pose) {
    transform.SetLocalPosition(pose.position);
    transform.SetLocalRotation(pose.rotation);
}

System::Subscription
TransformUtils::SubscribeOnChangesAndAddTo(CustomReactiveProperties::PoseReactiveProperty& reactivePose,
                                           Platform::Component& transform) {
    // A handle is captured instead of a reference, because the property can outlive the object;
    // the callback then gets null and does nothing.
    auto target = transform.GameObject().Handle();
    auto subscription = reactivePose.Subscribe([target](const Platform::Pose& pose) {
        if (auto* o = target.Get()) SetLocalPose(*o, pose);
    });
    return Platform::Reactive::AddTo(std::move(subscription), transform);
}

} // namespace Tolvix::Framework::Utils
