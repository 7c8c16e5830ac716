#pragma once
#include "Platform/Scene/Vectors.h"

namespace DataBehaviourFramework::Data {

// An integer 2D vector that converts to and from the engine's one.
class Vector2IntJson {
public:
    Vector2IntJson(int x, int y) : _x(x), _y(y) {}
    explicit Vector2IntJson(Platform::Vector2Int v) : _x(v.x), _y(v.y) {}
    int x() const noexcept { return _x; }
    int y() const noexcept { return _y; }
    operator Platform::Vector2Int() const noexcept { return {_x, _y}; }
    bool operator==(const Vector2IntJson&) const = default;

private:
    int _x, _y;
};

} // namespace DataBehaviourFramework::Data
