#pragma once
#include "Common/System/Event.h"
#include "Framework/CustomReactiveProperties/PoseReactiveProperty.h"
#include "Platform/Scene/Pose.h"

namespace Tolvix::Framework::Utils {

class TransformUtils {
public:
    // Local position and local rotation from the pose.
    static void SetLocalPose(Platform::SceneObject& transform, const Platform::Pose& pose);
    // Applies the current pose to the object of `transform` at once and then every new one; the
    // subscription ends when that object (or the component) is destroyed, or when it is disposed.
    [[nodiscard]] static System::Subscription
    SubscribeOnChangesAndAddTo(CustomReactiveProperties::PoseReactiveProperty& reactivePose,
                               Platform::Component& transform);
};

} // namespace Tolvix::Framework::Utils
