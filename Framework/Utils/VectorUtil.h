#pragma once
#include "Platform/Scene/Vectors.h"

namespace Tolvix::Framework::Utils {

struct VectorUtil {
    // (x, z) of a 3D vector.
    static Platform::Vector2 FlatVector(Platform::Vector3 v) { return {v.x, v.z}; }
    // (x, 0, y) of a 2D vector.
    static Platform::Vector3 VolumeVector(Platform::Vector2 v) { return {v.x, 0, v.y}; }
};

} // namespace Tolvix::Framework::Utils
