#pragma once
// A component of the same object, looked up on first use and kept; an absent one is looked up again.
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"

namespace Tolvix::Framework::Lazy {

template <class T>
class LazyGet {
public:
    T* Get(const Platform::Component& component) {
        if (T* held = cached.Get()) return held;
        cached = Platform::RefOf(component.GameObject().GetComponent<T>());
        return cached.Get();
    }

private:
    Platform::Ref<T> cached;
};

// The same for a component handed out through an interface it implements.
template <class TInterface, class TComponent>
class ProxedLazyGet {
    static_assert(std::is_base_of_v<TInterface, TComponent>);

public:
    TInterface* Get(const Platform::Component& component) { return lazy.Get(component); }

private:
    LazyGet<TComponent> lazy;
};

} // namespace Tolvix::Framework::Lazy
