/*
 * Makes an observable whole pose a type of its own, so position and rotation change as one value
 * and the type can carry the serializable marker.
 */
#pragma once
#include "Framework/Config/Serializable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Pose.h"

namespace Tolvix::Framework::CustomReactiveProperties {

// An observable pose: position and rotation together.
class PoseReactiveProperty : public Platform::Reactive::ReactiveProperty<Platform::Pose> {
public:
    PoseReactiveProperty() = default;
    explicit PoseReactiveProperty(Platform::Pose initial) : ReactiveProperty(initial) {}
};

} // namespace Tolvix::Framework::CustomReactiveProperties

// Marks this exact type only; a derived class would need its own marker.
ZUZEZ_SERIALIZABLE(Tolvix::Framework::CustomReactiveProperties::PoseReactiveProperty);
