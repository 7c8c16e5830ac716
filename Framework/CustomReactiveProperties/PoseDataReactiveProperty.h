#pragma once
// A position and a rotation as two observable values, both set by the scene builder.
#include <memory>

#include "Framework/Config/Serializable.h"
#include "Framework/DisposablesGroup.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/SceneObject.h"

namespace Tolvix::Framework::CustomReactiveProperties {

class PoseDataReactiveProperty {
public:
    std::shared_ptr<Platform::Reactive::ReactiveProperty<Platform::Vector2>> _position;
    std::shared_ptr<Platform::Reactive::ReactiveProperty<float>> _rotation;

    // NullReferenceException while the builder has not set them.
    Platform::Reactive::ReactiveProperty<Platform::Vector2>& Position() const;
    Platform::Reactive::ReactiveProperty<float>& Rotation() const;

    // Applies the current position and rotation to `object`'s local transform at once and on every change;
    // the group ends both, position first. A change after `object` was destroyed raises
    // NullReferenceException to whoever set the value.
    DisposablesGroup SubscribeOnChangesAsLocal(Platform::SceneObject& object) const;
};

} // namespace Tolvix::Framework::CustomReactiveProperties

ZUZEZ_SERIALIZABLE(Tolvix::Framework::CustomReactiveProperties::PoseDataReactiveProperty);
