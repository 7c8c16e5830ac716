#pragma once
// A template is a factory function that builds a subtree under a parent and hands back its main component;
// what a scene would set comes from the component's defaults or from the builder.
#include <functional>

#include "Common/System/Exception.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

template <class T>
using Template = std::function<T&(SceneObject& parent)>;

// A new copy of `prefab` under `parent`; an empty template fails with NullReferenceException.
template <class T>
T& Instantiate(const Template<T>& prefab, SceneObject& parent) {
    if (!prefab) throw System::NullReferenceException();
    return prefab(parent);
}

} // namespace Platform
