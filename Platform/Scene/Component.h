#pragma once
#include <cstdint>
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Cancellation.h"

namespace Platform {

class SceneObject;
class Scene;

// A behaviour on a scene object. The engine calls Awake when the object first becomes active, OnEnable and
// OnDisable as it becomes active and enabled or stops being so, Start before the first Update, Update once
// per frame, OnApplicationPause when the app loses or regains focus, and OnDestroy when it is destroyed.
class Component {
public:
    // The kinds of component that the canvas walks ask about every frame, told without a cast.
    enum class CanvasKind : std::uint8_t { Other, Canvas, Group, Mask, Graphic };

    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GameObject() const noexcept { return *owner; }
    bool Enabled() const noexcept { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const noexcept;
    bool IsDestroyed() const noexcept { return !life->alive; }

    // Components update in ascending order, then in creation order.
    virtual int ExecutionOrder() const noexcept { return 0; }
    // Rises with every component the scene registers.
    std::uint64_t CreationSequence() const noexcept { return seq; }

    // Cancelled when this component (or its object) is destroyed.
    Tasks::CancellationToken DestroyCancellationToken();

    const std::shared_ptr<LifeToken>& Life() const noexcept { return life; }
    CanvasKind Kind() const noexcept { return kind; }

protected:
    Component() = default;
    explicit Component(CanvasKind k) noexcept : kind(k) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A component that keeps this one leaves the update walk after its first call.
    virtual void Update() { updates = false; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner = nullptr;
    std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();
    std::uint64_t seq = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable has not
    bool queuedToStart = false; // waits in the scene's start queue
    bool updates = true;        // has an Update of its own, as far as the walk has seen
    Tasks::CancellationTokenSource destroySource;
    bool hasDestroySource = false;
    CanvasKind kind = CanvasKind::Other;
};

template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> RefOf(T* component) {
    if (!component) return {};
    return Ref<T>(component, component->Life());
}

} // namespace Platform
