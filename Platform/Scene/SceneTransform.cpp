// Positions of scene objects; a rect transform, when present, owns the local position.
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

// The cached pointer stays set until FreeDestroyed clears it, hence the life check. Once the rect
// transform is destroyed, positions come from transform.localPosition.
UI::RectTransform* SceneObject::GetRectTransform() const noexcept {
    return rectTransform && !rectTransform->IsDestroyed() ? rectTransform : nullptr;
}

Vector2 SceneObject::LocalPosition() const {
    if (auto* rt = GetRectTransform()) return rt->LocalPosition();
    return transform.localPosition;
}

void SceneObject::SetLocalPosition(Vector2 value) {
    if (auto* rt = GetRectTransform())
        rt->SetLocalPosition(value);
    else
        transform.localPosition = value;
}

Matrix SceneObject::LocalMatrix() const {
    return Matrix::TRS(LocalPosition(), transform.localRotation, transform.localScale);
}

Matrix SceneObject::LocalToWorld() const {
    Matrix m = LocalMatrix();
    // Parents multiply from the left, so a point passes through the object's own matrix first and
    // the root's last.
    for (const SceneObject* p = parent; p; p = p->parent)
        m = p->LocalMatrix() * m;
    return m;
}

Vector2 SceneObject::WorldPosition() const {
    return parent ? parent->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void SceneObject::SetWorldPosition(Vector2 value) {
    // Under an ancestor with zero scale Inverse gives the identity, so the world value is stored
    // as the local one.
    SetLocalPosition(parent ? parent->LocalToWorld().Inverse().Apply(value) : value);
}

float SceneObject::WorldRotation() const {
    float r = transform.localRotation;
    for (const SceneObject* p = parent; p; p = p->parent)
        r += p->transform.localRotation;
    return r;
}

void SceneObject::SetWorldRotation(float degrees) {
    transform.localRotation = degrees - (parent ? parent->WorldRotation() : 0.f);
}

// Multiplies axis by axis and ignores rotation, so it is inexact under rotated parents with uneven
// scale.
Vector2 SceneObject::LossyScale() const {
    Vector2 s = transform.localScale;
    for (const SceneObject* p = parent; p; p = p->parent)
        s = Vector2::Scale(s, p->transform.localScale);
    return s;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (!worldPositionStays) {
        SetParent(newParent);
        return;
    }
    // Read before the move, as afterwards they would be computed through the new parent.
    Vector2 position = WorldPosition();
    float rotation = WorldRotation();
    Vector2 scale = LossyScale();
    SetParent(newParent);
    SetWorldRotation(rotation);
    Vector2 parentScale = newParent ? newParent->LossyScale() : Vector2{1, 1};
    // A world scale of 2 under a parent scale of 4 becomes 0.5. Where the parent's scale is 0 the
    // world value is kept, avoiding a division by zero.
    transform.localScale = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                            parentScale.y != 0 ? scale.y / parentScale.y : scale.y};
    SetWorldPosition(position);
}

} // namespace Platform
