/*
 * Gives checked access to two shared observable values and mirrors them onto a scene object's
 * local transform, returning both subscriptions as one disposable group.
 */
#include "Framework/CustomReactiveProperties/PoseDataReactiveProperty.h"

#include "Common/System/Exception.h"

namespace Tolvix::Framework::CustomReactiveProperties {

namespace {
// Checked on each access because the fields are public and may be empty at any time.
template <class P>
P& Required(const std::shared_ptr<P>& property) {
    if (!property) throw System::NullReferenceException();
    return *property;
}
} // namespace

Platform::Reactive::ReactiveProperty<Platform::Vector2>& PoseDataReactiveProperty::Position() const {
    return Required(_position);
}

Platform::Reactive::ReactiveProperty<float>& PoseDataReactiveProperty::Rotation() const { return Required(_rotation); }

DisposablesGroup PoseDataReactiveProperty::SubscribeOnChangesAsLocal(Platform::SceneObject& object) const {
    // The callbacks capture this handle by value, not the `object` reference, which may not
    // outlive them.
    auto target = object.Handle();
    // Held by shared pointer because DisposablesGroup stores its elements that way.
    auto position = std::make_shared<System::Subscription>(Position().Subscribe(
        [target](const Platform::Vector2& value) { target->GetTransform().localPosition = value; }));
    auto rotation = std::make_shared<System::Subscription>(
        Rotation().Subscribe([target](const float& value) { target->GetTransform().localRotation = value; }));
    return DisposablesGroup({position, rotation});
}

} // namespace Tolvix::Framework::CustomReactiveProperties
