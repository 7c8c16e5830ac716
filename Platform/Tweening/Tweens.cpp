/*
 * Makes tweens on scene objects, UI components and plain values, and hands each to TweenManager,
 * which steps it from then on. Makers for scene objects go through OnObject, the other value
 * makers call Start directly. The getter is not called here: the tweener reads its start value
 * through it in Prepare, then writes through the setter in Apply. The key decides which Kill finds
 * a tween; the life token ties it to its target.
 */
#include "Platform/Tweening/Tweens.h"

#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::Tweening {

namespace {

// A null `key` leaves the tween without a target, so TargetAlive stays true and it runs until it
// ends or is killed by other means.
template <class T>
std::shared_ptr<Tweener<T>> Start(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                                  const void* key, std::weak_ptr<LifeToken> life) {
    auto t = std::make_shared<Tweener<T>>(std::move(get), std::move(set), to, duration);
    // Set before Add, so the manager receives the tween already keyed and needs no Retarget.
    if (key) t->SetTarget(key, std::move(life));
    TweenManager::Add(t);
    return t;
}

// Handlers reach the target only while the tween lives, and the tween dies with the target. Plain function
// pointers keep the handlers small enough to live inside the tween, one allocation in all.
template <class T>
std::shared_ptr<Tweener<T>> OnObject(SceneObject& o, T (*get)(SceneObject&), void (*set)(SceneObject&, T), T to,
                                     float duration) {
    SceneObject* p = &o;
    return Start<T>([p, get] { return get(*p); }, [p, set](T v) { set(*p, v); }, to, duration, p, o.Handle().Life());
}

} // namespace

// `to` is a fixed world point, so a moving parent does not carry the end along as it does with
// LocalMove.
std::shared_ptr<Tweener<Vector2>> Move(SceneObject& target, Vector2 to, float duration) {
    return OnObject<Vector2>(
        target, [](SceneObject& o) { return o.WorldPosition(); },
        [](SceneObject& o, Vector2 v) { o.SetWorldPosition(v); }, to, duration);
}

std::shared_ptr<Tweener<Vector2>> LocalMove(SceneObject& target, Vector2 to, float duration) {
    return OnObject<Vector2>(
        target, [](SceneObject& o) { return o.LocalPosition(); },
        [](SceneObject& o, Vector2 v) { o.SetLocalPosition(v); }, to, duration);
}

// Kill matches the scene object, but the life token is the rect transform's own, because that is
// what the handlers write to.
std::shared_ptr<Tweener<Vector2>> AnchorMove(UI::RectTransform& target, Vector2 to, float duration) {
    UI::RectTransform* rt = &target;
    // Keyed by the object, as every transform tween, so killing the object's tweens stops it too.
    return Start<Vector2>([rt] { return rt->anchoredPosition; }, [rt](Vector2 v) { rt->anchoredPosition = v; }, to,
                          duration, &target.GameObject(), target.Life());
}

std::shared_ptr<Tweener<Vector2>> Scale(SceneObject& target, Vector2 to, float duration) {
    return OnObject<Vector2>(
        target, [](SceneObject& o) { return o.LocalScale(); }, [](SceneObject& o, Vector2 v) { o.SetLocalScale(v); },
        to, duration);
}

// Both axes get the same end: 3 becomes {3, 3}, so an uneven start scale ends even.
std::shared_ptr<Tweener<Vector2>> Scale(SceneObject& target, float to, float duration) {
    return Scale(target, Vector2{to, to}, duration);
}

// Degrees are interpolated as plain numbers, with no shorter way round: from 350 to 10, the
// halfway value is 180.
std::shared_ptr<Tweener<float>> Rotate(SceneObject& target, float degrees, float duration) {
    return OnObject<float>(
        target, [](SceneObject& o) { return o.WorldRotation(); },
        [](SceneObject& o, float v) { o.SetWorldRotation(v); }, degrees, duration);
}

std::shared_ptr<Tweener<float>> LocalRotate(SceneObject& target, float degrees, float duration) {
    return OnObject<float>(
        target, [](SceneObject& o) { return o.LocalRotation(); },
        [](SceneObject& o, float v) { o.SetLocalRotation(v); }, degrees, duration);
}

// Keyed by the graphic, so killing its scene object's tweens does not stop the fade. Only the
// alpha is written, the other channels stay free for other code.
std::shared_ptr<Tweener<float>> Fade(UI::Graphic& target, float alpha, float duration) {
    UI::Graphic* g = &target;
    return Start<float>([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, alpha, duration, g, g->Life());
}

std::shared_ptr<Tweener<float>> Fade(UI::CanvasGroup& target, float alpha, float duration) {
    UI::CanvasGroup* g = &target;
    return Start<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration, g, g->Life());
}

// Writes the whole colour, alpha included; with a Fade on the same graphic, the one made later has
// the last word on alpha.
std::shared_ptr<Tweener<Rendering::Color>> ColorTo(UI::Graphic& target, Rendering::Color to, float duration) {
    UI::Graphic* g = &target;
    return Start<Rendering::Color>([g] { return g->color; }, [g](Rendering::Color c) { g->color = c; }, to, duration, g,
                                   g->Life());
}

// Nothing ties this tween to an object: whatever the handlers capture must outlive it, unless the
// caller adds SetTarget.
std::shared_ptr<Tweener<float>> To(std::function<float()> getter, std::function<void(float)> setter, float to,
                                   float duration) {
    return Start<float>(std::move(getter), std::move(setter), to, duration, nullptr, {});
}

std::shared_ptr<Tweener<int>> To(std::function<int()> getter, std::function<void(int)> setter, int to, float duration) {
    return Start<int>(std::move(getter), std::move(setter), to, duration, nullptr, {});
}

std::shared_ptr<Tweener<float>> Float(float from, float to, float duration, std::function<void(float)> onStep) {
    return Start<float>([from] { return from; }, std::move(onStep), to, duration, nullptr, {});
}

// Steps are rounded to the nearest whole number, halves away from zero: from 0 to 10 at an eased
// 0.25, 2.5 is handed on as 3.
std::shared_ptr<Tweener<int>> Int(int from, int to, float duration, std::function<void(int)> onStep) {
    return Start<int>([from] { return from; }, std::move(onStep), to, duration, nullptr, {});
}

// The sequence is already in the manager's list, with a duration of 0, when the caller begins to
// fill it.
std::shared_ptr<Sequence> MakeSequence() {
    auto s = std::make_shared<Sequence>();
    TweenManager::Add(s);
    return s;
}

int Kill(const SceneObject& object, bool complete) { return TweenManager::Kill(&object, complete); }
// Keys are compared as bare addresses, so a maker's key must equal the address of the Component
// passed here.
int Kill(const Component& component, bool complete) { return TweenManager::Kill(&component, complete); }

} // namespace Platform::Tweening
