/*
 * Drives the life of scene objects and their components: attaching wakes and enables a component,
 * a heap holds it until its Start, and RunUpdate runs the due starts and then the updates in one
 * fixed order. Activity changes travel down the tree through PropagateActivation, and flags on
 * each component keep OnEnable and OnDisable paired. Destroying clears life tokens and queues
 * components; FreeDestroyed later runs their last callbacks, drops the raw pointers to them and
 * releases the memory. Several lists hold such pointers, so freeing belongs outside RunUpdate and
 * SendPause.
 */
#include <algorithm>
#include <limits>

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
    // Under an inactive object enabling only sets the flag; PropagateActivation calls Enable once
    // the object becomes active. Disabling needs no such test, since Disable does nothing unless
    // Enable came first.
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
    // MarkDead has already passed for a destroyed component, so a token first asked for in
    // OnDestroy is cancelled here.
    if (IsDestroyed()) destroySource.Cancel();
    return destroySource.Token();
}

// ---- SceneObject ----

SceneObject::SceneObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)) {}
SceneObject::~SceneObject() = default;

// Walks up to the root, so one switched-off or destroyed ancestor makes the whole subtree inactive
// while the descendants keep their own flags.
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
    // By index, with the size read anew: Awake or OnEnable may add components and reallocate the
    // vector. Attach has already handled such a newcomer, and its flags make the second visit do
    // nothing.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.IsDestroyed()) continue;
        if (nowActive) {
            scene->Awaken(c);
            // Checked after Awake, which may have switched the component or its object off.
            if (c.enabled && ActiveInHierarchy()) scene->Enable(c);
        } else {
            scene->Disable(c);
        }
    }
    // A copy, as callbacks may add or move children during the walk.
    auto snapshot = children;
    for (auto* child : snapshot)
        child->PropagateActivation(nowActive);
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent) return;
    // Runs before any link changes, so a refused move leaves the tree as it was. Making an object
    // its own parent throws too.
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
    // Removed first, so the index counts the remaining siblings: moving the first of four children
    // to 2 gives second, third, first, fourth, and an index of 9 is clamped to 3, the end.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

SceneObject& SceneObject::CreateChild(std::string childName) { return scene->CreateObject(std::move(childName), this); }

// Registers the component before waking it, so it has its sequence number when its callbacks run.
// On an inactive object it stops there, and PropagateActivation wakes the component later.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (IsDestroyed()) throw System::InvalidOperationException("Cannot add a component to a destroyed object.");
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    if (auto* rt = dynamic_cast<UI::RectTransform*>(&c)) {
        // A destroyed rect transform does not count, so a replacement can be added in the same
        // frame. A refused one is popped before Register, so no scene list points to it.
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
// Runs in the body because the last callbacks still need the scene's members.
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

// Inactive objects count too; among equal names the one created first wins.
SceneObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects)
        if (!o->IsDestroyed() && o->name == name) return o.get();
    return nullptr;
}

namespace {
// Lower execution order goes first and creation breaks ties: (-10, 9) comes before (0, 2). A
// component's execution order must stay constant while it is listed, or the sorted lists and the
// heap lose their order.
std::pair<int, std::uint64_t> Key(const Component* c) { return {c->ExecutionOrder(), c->CreationSequence()}; }
bool Earlier(const Component* a, const Component* b) { return Key(a) < Key(b); }
// Standard heaps keep the greatest element in front, so the reversed comparison puts the earliest
// component there.
bool Later(const Component* a, const Component* b) { return Key(b) < Key(a); }

void InsertSorted(std::vector<Component*>& order, Component* c) {
    order.insert(std::upper_bound(order.begin(), order.end(), c, Earlier), c);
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
    // Only the outermost walk merges the newcomers; inserting sooner would shift elements under
    // the loop still running.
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
    // Set before the call, so neither a re-entrant activation nor a throwing Awake leads to a
    // second one.
    c.awoken = true;
    Call(c, &Component::Awake);
}

void Scene::Enable(Component& c) {
    if (c.enabledCalled || c.IsDestroyed()) return;
    c.enabledCalled = true;
    if (!c.started && !c.queuedToStart) {
        c.queuedToStart = true;
        toStart.push_back(&c);
        std::push_heap(toStart.begin(), toStart.end(), Later);
    }
    Call(c, &Component::OnEnable);
}

void Scene::Disable(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    Call(c, &Component::OnDisable);
}

// Start, in update order, for every component active and enabled when its turn comes: one enabled during the
// walk starts in it when its turn is still to come, else next frame, as does one registered during it.
void Scene::RunStarts() {
    const std::uint64_t registered = lastSeq;
    // Below any real key, as sequence numbers begin at 1.
    std::pair<int, std::uint64_t> reached{std::numeric_limits<int>::min(), 0};
    while (!toStart.empty()) {
        std::pop_heap(toStart.begin(), toStart.end(), Later);
        Component* c = toStart.back();
        toStart.pop_back();
        if (c->started || !c->enabledCalled || c->IsDestroyed()) {
            c->queuedToStart = false;
            continue;
        }
        // Once (0, 5) has started, enabling (0, 3) comes too late for this walk, while (0, 8)
        // still gets its turn if registered before it. Those put aside keep queuedToStart, so
        // Enable does not add them twice.
        if (c->seq > registered || Key(c) < reached) {
            startLater.push_back(c);
            continue;
        }
        reached = Key(c);
        c->queuedToStart = false;
        c->started = true;
        // RunUpdate walks this list next, so a component can get its first Update in the frame of
        // its Start.
        InsertSorted(updating, c);
        Call(*c, &Component::Start);
    }
    for (Component* c : startLater) {
        toStart.push_back(c);
        std::push_heap(toStart.begin(), toStart.end(), Later);
    }
    startLater.clear();
}

void Scene::RunUpdate() {
    // Components added start next frame, destroyed ones are skipped (they are freed only at the end of the
    // frame); the started ones update in order when active and enabled at their turn.
    ++walking;
    RunStarts();
    for (std::size_t i = 0; i < updating.size(); ++i) {
        Component* c = updating[i];
        if (!c->enabledCalled || c->IsDestroyed()) continue;
        Call(*c, &Component::Update);
    }
    // These leave this list only; updateOrder keeps them, so SendPause still reaches them.
    std::erase_if(updating, [](const Component* c) { return !c->updates; });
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
    // Cancellation is announced at once, not at the end of the frame. Its exceptions are logged so
    // that the rest of the subtree still gets marked.
    if (c.hasDestroySource) {
        try {
            c.destroySource.Cancel();
        } catch (...) { Debug::LogException(std::current_exception()); }
    }
}

void Scene::MarkDead(SceneObject& object) {
    if (object.IsDestroyed()) return;
    // Cleared before the contents are marked, so the whole subtree already reads as inactive when
    // tokens are cancelled.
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
            // A component whose object was never active has neither flag and goes without
            // callbacks.
            if (c->enabledCalled) {
                c->enabledCalled = false;
                Call(*c, &Component::OnDisable);
            }
            if (c->awoken) Call(*c, &Component::OnDestroy);
        }
        auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
        std::erase_if(updateOrder, destroyed);
        std::erase_if(updating, destroyed);
        // Removing entries breaks the heap order, so it is rebuilt.
        if (std::erase_if(toStart, destroyed) > 0) std::make_heap(toStart.begin(), toStart.end(), Later);
        // Done while the components still exist, since the check reads the one pointed to.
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
