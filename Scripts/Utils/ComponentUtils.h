#pragma once
#include <string>

#include "Platform/Scene/SceneObject.h"

namespace Utils {

struct ComponentUtils {
    // The slash-separated path of the component's object from the hierarchy's root ("Canvas/Table/Hand").
    static std::string FullName(const Platform::Component& component) {
        const Platform::SceneObject* object = &component.GameObject();
        std::string path = object->Name();
        for (auto* current = object->Parent(); current; current = current->Parent())
            path = current->Name() + "/" + path;
        return path;
    }
};

} // namespace Utils
