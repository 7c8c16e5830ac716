#pragma once
// Ties a subscription to a component's life: it ends when the component or its scene object is destroyed
// (at once when that has already happened), or when the returned handle is disposed.
#include "Common/System/Event.h"
#include "Platform/Scene/Component.h"

namespace Platform::Reactive {

[[nodiscard]] System::Subscription AddTo(System::Subscription subscription, Component& component);

} // namespace Platform::Reactive
