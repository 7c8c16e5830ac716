#include <algorithm>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

// ---- Component ----

void Component::SetEnabled(bool value) {
    if (enabled == value || IsDestroyed()) return;
    enabled = value;
    if (!owner) return;
    if (value && owner->ActiveInHierarchy())
        owner->scene->Enable(*this);
    else if (!value)
        owner->scene->Disable(*this);
}

bool Component::IsActiveAndEnabled() const noexcept {
    return enabled && !IsDestroyed() && owner && owner->ActiveInHierarchy();
}

Tasks::CancellationToken Component::DestroyCancellationToken() {
    hasDestroySource = true;
    if (IsDestroyed()) destroySource.Cancel();
    return destroySource.Token();
}

// ---- SceneObject ----

SceneObject::SceneObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)) {}
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const noexcept {
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->activeSelf || o->IsDestroyed()) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value || IsDestroyed()) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    bool nowActive = ActiveInHierarchy();
    // This object's own components change too, also when it is the one switched off.
    if (wasActive != nowActive) PropagateActivation(nowActive, true);
}

void SceneObject::PropagateActivation(bool nowActive, bool switched) {
    // A descendant switched off by itself: its subtree's activity did not change.
    if ((!activeSelf && !switched) || IsDestroyed()) return;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.IsDestroyed()) continue;
        if (nowActive) {
            scene->Awaken(c);
            if (c.enabled && ActiveInHierarchy()) scene->Enable(c);
        } else {
            scene->Disable(c);
        }
    }
    auto snapshot = children;
    for (auto* child : snapshot)
        child->PropagateActivation(nowActive);
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent) return;
    for (SceneObject* p = newParent; p; p = p->parent)
        if (p == this) throw System::InvalidOperationException("A scene object cannot be its own ancestor.");
    bool wasActive = ActiveInHierarchy();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

int SceneObject::SiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& list = parent->children;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

SceneObject& SceneObject::CreateChild(std::string childName) { return scene->CreateObject(std::move(childName), this); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (IsDestroyed()) throw System::InvalidOperationException("Cannot add a component to a destroyed object.");
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    if (auto* rt = dynamic_cast<UI::RectTransform*>(&c)) {
        if (GetRectTransform()) {
            components.pop_back();
            throw System::InvalidOperationException("A scene object has one rect transform at most.");
        }
        rectTransform = rt;
    }
    scene->Register(c);
    if (ActiveInHierarchy()) {
        scene->Awaken(c);
        if (c.enabled && ActiveInHierarchy() && !c.IsDestroyed()) scene->Enable(c);
    }
}

// ---- Scene ----

Scene::Scene(Engine& engine) : engine(&engine) {}
Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent && parent->IsDestroyed())
        throw System::InvalidOperationException("Cannot create a child of a destroyed object.");
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& object = *objects.back();
    object.parent = parent;
    if (parent) parent->children.push_back(&object);
    return object;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (auto& o : objects)
        if (!o->parent && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

SceneObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects)
        if (!o->IsDestroyed() && o->name == name) return o.get();
    return nullptr;
}

namespace {
void InsertSorted(std::vector<Component*>& order, Component* c) {
    auto key = [](const Component* x) { return std::pair(x->ExecutionOrder(), x->CreationSequence()); };
    auto at = std::upper_bound(order.begin(), order.end(), c,
                               [&](const Component* a, const Component* b) { return key(a) < key(b); });
    order.insert(at, c);
}
} // namespace

void Scene::Register(Component& c) {
    c.seq = ++lastSeq;
    // A walk in progress sees the list as it was when it began: newcomers join when it ends.
    if (walking > 0)
        joining.push_back(&c);
    else
        InsertSorted(updateOrder, &c);
}

void Scene::EndWalk() {
    if (--walking > 0 || joining.empty()) return;
    for (Component* c : joining)
        InsertSorted(updateOrder, c);
    joining.clear();
}

void Scene::Call(Component& c, void (Component::*callback)()) noexcept {
    try {
        (c.*callback)();
    } catch (...) { Debug::LogException(std::current_exception()); }
}

void Scene::Awaken(Component& c) {
    if (c.awoken) return;
    c.awoken = true;
    Call(c, &Component::Awake);
}

void Scene::Enable(Component& c) {
    if (c.enabledCalled || c.IsDestroyed()) return;
    c.enabledCalled = true;
    Call(c, &Component::OnEnable);
}

void Scene::Disable(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    Call(c, &Component::OnDisable);
}

void Scene::RunUpdate() {
    // The list does not change during the walk: components added start next frame, destroyed ones are
    // skipped (they are freed only at the end of the frame).
    ++walking;
    for (Component* c : updateOrder) {
        if (c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        Call(*c, &Component::Start);
    }
    for (Component* c : updateOrder) {
        if (!c->started || !c->IsActiveAndEnabled()) continue;
        Call(*c, &Component::Update);
    }
    EndWalk();
}

void Scene::SendPause(bool paused) {
    ++walking;
    for (Component* c : updateOrder) {
        if (!c->IsActiveAndEnabled()) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (...) { Debug::LogException(std::current_exception()); }
    }
    EndWalk();
}

void Scene::MarkDead(Component& c) {
    if (c.IsDestroyed()) return;
    c.life->alive = false;
    anyDead = true;
    dying.push_back(&c);
    if (c.hasDestroySource) {
        try {
            c.destroySource.Cancel();
        } catch (...) { Debug::LogException(std::current_exception()); }
    }
}

void Scene::MarkDead(SceneObject& object) {
    if (object.IsDestroyed()) return;
    object.life->alive = false;
    anyDead = true;
    for (auto& c : object.components)
        MarkDead(*c);
    for (auto* child : object.children)
        MarkDead(*child);
}

void Scene::Destroy(SceneObject& object) { MarkDead(object); }
void Scene::Destroy(Component& component) { MarkDead(component); }

void Scene::FreeDestroyed() {
    while (anyDead) {
        anyDead = false;
        // OnDisable, then OnDestroy, for every component marked dead; they may destroy more.
        auto batch = std::move(dying);
        dying.clear();
        for (Component* c : batch) {
            if (c->enabledCalled) {
                c->enabledCalled = false;
                Call(*c, &Component::OnDisable);
            }
            if (c->awoken) Call(*c, &Component::OnDestroy);
        }
        std::erase_if(updateOrder, [](const Component* c) { return c->IsDestroyed(); });
        for (auto& o : objects)
            if (o->rectTransform && o->rectTransform->IsDestroyed()) o->rectTransform = nullptr;
        for (auto& o : objects)
            if (!o->IsDestroyed())
                std::erase_if(o->components, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
        // Children are unlinked from their parents before anything is freed.
        for (auto& o : objects)
            if (o->IsDestroyed() && o->parent && !o->parent->IsDestroyed()) std::erase(o->parent->children, o.get());
        std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
    }
}

void Scene::DestroyAll() {
    for (auto& o : objects)
        if (!o->parent) MarkDead(*o);
    FreeDestroyed();
}

} // namespace Platform
