#pragma once
// Making tweens. Every tween made here is running at once; the ones on scene objects and components take
// that object as their target, so they die with it and Kill(target) stops them.
#include <functional>
#include <memory>

#include "Platform/Rendering/Color.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tween.h"

namespace Platform::UI {
class Graphic;
class CanvasGroup;
class RectTransform;
} // namespace Platform::UI

namespace Platform::Tweening {

// World position; the local position; a rect transform's anchored position.
std::shared_ptr<Tweener<Vector2>> Move(SceneObject& target, Vector2 to, float duration);
std::shared_ptr<Tweener<Vector2>> LocalMove(SceneObject& target, Vector2 to, float duration);
std::shared_ptr<Tweener<Vector2>> AnchorMove(UI::RectTransform& target, Vector2 to, float duration);
// Local scale, per axis or uniform.
std::shared_ptr<Tweener<Vector2>> Scale(SceneObject& target, Vector2 to, float duration);
std::shared_ptr<Tweener<Vector2>> Scale(SceneObject& target, float to, float duration);
// Rotation in degrees: world or local.
std::shared_ptr<Tweener<float>> Rotate(SceneObject& target, float degrees, float duration);
std::shared_ptr<Tweener<float>> LocalRotate(SceneObject& target, float degrees, float duration);
// A graphic's alpha or colour; a canvas group's alpha.
std::shared_ptr<Tweener<float>> Fade(UI::Graphic& target, float alpha, float duration);
std::shared_ptr<Tweener<float>> Fade(UI::CanvasGroup& target, float alpha, float duration);
std::shared_ptr<Tweener<Rendering::Color>> ColorTo(UI::Graphic& target, Rendering::Color to, float duration);
// Any value through a getter and a setter; or from one value to another, handed to `onStep`.
std::shared_ptr<Tweener<float>> To(std::function<float()> getter, std::function<void(float)> setter, float to,
                                   float duration);
std::shared_ptr<Tweener<int>> To(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);
std::shared_ptr<Tweener<float>> Float(float from, float to, float duration, std::function<void(float)> onStep);
std::shared_ptr<Tweener<int>> Int(int from, int to, float duration, std::function<void(int)> onStep);
// An empty sequence, running.
std::shared_ptr<Sequence> MakeSequence();

// Kills every tween whose target is `object` (or `component`); returns how many.
int Kill(const SceneObject& object, bool complete = false);
int Kill(const Component& component, bool complete = false);

} // namespace Platform::Tweening
