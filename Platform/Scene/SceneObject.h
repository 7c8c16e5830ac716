#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Vectors.h"

namespace Platform {

class Scene;
class Engine;

namespace UI {
class RectTransform;
}

// Position, scale and rotation (degrees) relative to the parent. On an object with a rect transform the
// position is the rect transform's (its anchored position): read and write it through SceneObject.
struct Transform {
    Vector2 localPosition;
    Vector2 localScale{1, 1};
    float localRotation = 0;
};

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const noexcept { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const noexcept { return activeSelf; }
    bool ActiveInHierarchy() const noexcept;
    void SetActive(bool value);
    bool IsDestroyed() const noexcept { return !life->alive; }

    SceneObject* Parent() const noexcept { return parent; }
    // Moves this object under `newParent` (null: a root), at the end of its children.
    void SetParent(SceneObject* newParent);
    // The same, keeping the world position, rotation and scale when `worldPositionStays`.
    void SetParent(SceneObject* newParent, bool worldPositionStays);
    const std::vector<SceneObject*>& Children() const noexcept { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    SceneObject& CreateChild(std::string childName);

    Transform& GetTransform() noexcept { return transform; }
    const Transform& GetTransform() const noexcept { return transform; }
    // Null unless the object has a rect transform.
    UI::RectTransform* GetRectTransform() const noexcept;

    // Positions: local is relative to the parent's pivot, world is the root canvas's space (y up).
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 value);
    Vector2 LocalScale() const noexcept { return transform.localScale; }
    void SetLocalScale(Vector2 value) noexcept { transform.localScale = value; }
    float LocalRotation() const noexcept { return transform.localRotation; }
    void SetLocalRotation(float degrees) noexcept { transform.localRotation = degrees; }
    Matrix LocalMatrix() const;
    Matrix LocalToWorld() const;
    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 value);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    Vector2 LossyScale() const;

    Scene& GetScene() const noexcept { return *scene; }
    Ref<SceneObject> Handle() const noexcept { return Ref<SceneObject>(const_cast<SceneObject*>(this), life); }

    template <class T, class... Args>
        requires std::is_base_of_v<Component, T>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components; }

private:
    friend class Scene;
    friend class Component;
    SceneObject(Scene& scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : children)
            child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // `switched`: this object is the one whose own active state changed.
    void PropagateActivation(bool nowActive, bool switched = false);

    Scene* scene;
    std::string name;
    std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();
    bool activeSelf = true;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform transform;
    UI::RectTransform* rectTransform = nullptr;
};

// Owns every scene object. Destroy marks at once and frees at the end of the frame.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Every live root object, in creation order.
    std::vector<SceneObject*> Roots() const;
    SceneObject* Find(const std::string& name) const;
    std::size_t ObjectCount() const noexcept { return objects.size(); }

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto* root : Roots())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    Engine& GetEngine() const noexcept { return *engine; }

    // Frame steps, called by the engine.
    void RunUpdate();
    void SendPause(bool paused);
    void EndWalk();
    void FreeDestroyed();
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void Enable(Component& c);
    void Disable(Component& c);
    void Awaken(Component& c);
    void MarkDead(SceneObject& object);
    void MarkDead(Component& component);
    void Call(Component& c, void (Component::*callback)()) noexcept;
    void RunStarts();

    Engine* engine;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> updateOrder; // every component, sorted by (ExecutionOrder, creation)
    std::vector<Component*> joining;     // registered while a walk over updateOrder runs
    int walking = 0;
    // The frame walks only these: enabled components not started yet (a heap, earliest in update order on
    // top), and the started ones that have an Update of their own (sorted like updateOrder).
    std::vector<Component*> toStart, startLater;
    std::vector<Component*> updating;
    std::vector<Component*> dying; // marked dead, OnDestroy still to run
    std::uint64_t lastSeq = 0;
    bool anyDead = false;
};

} // namespace Platform
