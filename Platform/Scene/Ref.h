#pragma once
// Weak handles to scene objects and components: they report destruction and never reach freed memory.
#include <memory>
#include <type_traits>

#include "Common/System/Exception.h"

namespace Platform {

struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr, std::weak_ptr<LifeToken> life) : ptr(ptr), life(std::move(life)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr(other.Raw()), life(other.Life()) {}

    // The object while it lives, else null.
    T* Get() const noexcept {
        auto token = life.lock();
        return token && token->alive ? ptr : nullptr;
    }
    bool IsDestroyed() const noexcept { return Get() == nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p)
            throw System::NullReferenceException(
                "The object has been destroyed but you are still trying to access it.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const noexcept { return Get() == other.Get(); }

    T* Raw() const noexcept { return ptr; }
    const std::weak_ptr<LifeToken>& Life() const noexcept { return life; }

    template <class U>
    Ref<U> As() const noexcept {
        return Ref<U>(dynamic_cast<U*>(Get()), life);
    }

private:
    T* ptr = nullptr;
    std::weak_ptr<LifeToken> life;
};

// The life of an object that is not a scene component, for the handles it gives out: they read as destroyed
// once the object is. A copy is another object, with a life of its own.
class OwnLife {
public:
    OwnLife() = default;
    OwnLife(const OwnLife&) {}
    OwnLife& operator=(const OwnLife&) noexcept { return *this; }
    ~OwnLife() { token->alive = false; }

    template <class T>
    Ref<T> Of(T* self) const noexcept {
        return Ref<T>(self, token);
    }

private:
    std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
};

} // namespace Platform
