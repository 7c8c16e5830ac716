#pragma once
#include "Platform/Scene/SceneObject.h"

namespace Platform {

// A position and a rotation (degrees) together, as a transform holds them.
struct Pose {
    Vector2 position;
    float rotation = 0;
    bool operator==(const Pose&) const = default;
};

} // namespace Platform
