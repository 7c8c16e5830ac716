#pragma once
// Members of node context records that are neither values nor services held by pointer: a function, and
// a node held weakly (so a record never keeps its owner alive). Both compare by identity.
#include <functional>
#include <memory>
#include <string>

#include "Common/System/TypeName.h"

namespace Gameplay::GameplayAdapter {

template <class Signature>
struct Func {
    std::shared_ptr<const std::function<Signature>> f;

    Func() = default;
    template <class F>
    Func(F&& fn) : f(std::make_shared<const std::function<Signature>>(std::forward<F>(fn))) {}

    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return (*f)(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return f && *f; }
    bool operator==(const Func& other) const { return f == other.f; }
};
template <class Signature>
std::string ToString(const Func<Signature>&) {
    return "Func";
}

template <class T>
struct Weak {
    std::weak_ptr<T> ptr;

    Weak() = default;
    Weak(std::weak_ptr<T> p) : ptr(std::move(p)) {}
    std::shared_ptr<T> Lock() const { return ptr.lock(); }
    bool operator==(const Weak& other) const { return !ptr.owner_before(other.ptr) && !other.ptr.owner_before(ptr); }
};
template <class T>
std::string ToString(const Weak<T>& w) {
    return w.ptr.expired() ? std::string() : std::string(System::TypeName<T>());
}

} // namespace Gameplay::GameplayAdapter
