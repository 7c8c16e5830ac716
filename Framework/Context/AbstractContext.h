#pragma once
// Base of every node's dependency record. Records compare by value: same concrete type and equal members
// (services by identity, records and values by value); equal records hash alike; the text form is
// "Name { A = v, B = w }", or "Name { }" without members.
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "Platform/Scene/Ref.h"

#include "Common/System/TextForm.h"
#include "Common/System/TypeName.h"

namespace Tolvix::Framework::Context {

class AbstractContext {
public:
    virtual ~AbstractContext() = default;

    virtual bool Equals(const AbstractContext& other) const = 0;
    virtual std::size_t GetHashCode() const = 0;
    virtual std::string ToString() const = 0;

    friend bool operator==(const AbstractContext& a, const AbstractContext& b) { return a.Equals(b); }

protected:
    AbstractContext() = default;
    AbstractContext(const AbstractContext&) = default;
    AbstractContext& operator=(const AbstractContext&) = default;
};

// Records are held as shared pointers; a null record equals only null.
inline bool ContextEquals(const AbstractContext* a, const AbstractContext* b) {
    if (!a || !b) return a == b;
    return a == b || a->Equals(*b);
}
template <class A, class B>
bool ContextEquals(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return ContextEquals(static_cast<const AbstractContext*>(a.get()), static_cast<const AbstractContext*>(b.get()));
}

namespace detail {

template <class T>
struct PointerTraits {
    static constexpr bool isPointer = false;
};
template <class T>
struct PointerTraits<T*> {
    static constexpr bool isPointer = true;
    using Element = std::remove_cv_t<T>;
    static const T* Get(T* p) { return p; }
};
template <class T>
struct PointerTraits<std::shared_ptr<T>> {
    static constexpr bool isPointer = true;
    using Element = std::remove_cv_t<T>;
    static const T* Get(const std::shared_ptr<T>& p) { return p.get(); }
};
// A weak handle to a scene component prints like a pointer while the component lives.
template <class T>
struct PointerTraits<Platform::Ref<T>> {
    static constexpr bool isPointer = true;
    using Element = std::remove_cv_t<T>;
    static const T* Get(const Platform::Ref<T>& p) { return p.Get(); }
};

template <class M>
constexpr bool IsRecordPointer() {
    if constexpr (PointerTraits<M>::isPointer)
        return std::is_base_of_v<AbstractContext, typename PointerTraits<M>::Element>;
    else
        return false;
}

template <class M>
bool MemberEquals(const M& a, const M& b) {
    if constexpr (IsRecordPointer<M>())
        return ContextEquals(PointerTraits<M>::Get(a), PointerTraits<M>::Get(b));
    else
        return a == b;
}

template <class M>
std::size_t MemberHash(const M& m) {
    if constexpr (IsRecordPointer<M>()) {
        auto* p = PointerTraits<M>::Get(m);
        return p ? p->GetHashCode() : 0;
    } else if constexpr (requires { std::hash<M>{}(m); }) {
        return std::hash<M>{}(m);
    } else if constexpr (requires { m.GetHashCode(); }) {
        return static_cast<std::size_t>(m.GetHashCode());
    } else {
        return 0; // still consistent with equality, only weaker
    }
}

// Services print as their type name only, never their state; absent ones print as empty text.
template <class M>
std::string MemberText(const M& m) {
    if constexpr (PointerTraits<M>::isPointer && !IsRecordPointer<M>()) {
        using Element = typename PointerTraits<M>::Element;
        static_assert(System::HasTypeName<Element>, "give the service type a name with ZUZEZ_TYPE_NAME");
        return PointerTraits<M>::Get(m) ? std::string(System::TypeName<Element>()) : std::string();
    } else if constexpr (IsRecordPointer<M>()) {
        auto* p = PointerTraits<M>::Get(m);
        return p ? p->ToString() : std::string();
    } else {
        using System::ToString; // and the member type's own, found by argument-dependent lookup
        return ToString(m);
    }
}

inline void HashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

constexpr std::size_t CountNames(std::string_view list) {
    if (list.find_first_not_of(" \t\n") == std::string_view::npos) return 0;
    std::size_t n = 1;
    for (char c : list)
        n += c == ',' ? 1 : 0;
    return n;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t i = 0;
    while (i < N) {
        auto comma = list.find(',');
        auto part = list.substr(0, comma);
        auto first = part.find_first_not_of(" \t\n");
        auto last = part.find_last_not_of(" \t\n");
        names[i++] = part.substr(first, last - first + 1);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

} // namespace detail

// Value semantics for a record type that lists its members with ZUZEZ_RECORD. `Base` is AbstractContext
// or a record base derived from it.
template <class Derived, class Base = AbstractContext>
class Record : public Base {
public:
    bool Equals(const AbstractContext& other) const override {
        if (typeid(other) != typeid(Self())) return false;
        const auto& that = static_cast<const Derived&>(other);
        return EqualMembers(Self().Members(), that.Members(),
                            std::make_index_sequence<std::tuple_size_v<decltype(Self().Members())>>{});
    }

    std::size_t GetHashCode() const override {
        std::size_t seed = typeid(Self()).hash_code();
        std::apply([&seed](const auto&... m) { (detail::HashCombine(seed, detail::MemberHash(m)), ...); },
                   Self().Members());
        return seed;
    }

    std::string ToString() const override {
        std::string text(Derived::RecordName);
        text += " { ";
        std::size_t i = 0;
        std::apply(
            [&](const auto&... m) {
                ((text += (i ? ", " : ""), text += Derived::MemberNames[i++], text += " = ",
                  text += detail::MemberText(m)),
                 ...);
            },
            Self().Members());
        if (i) text += " ";
        text += "}";
        return text;
    }

protected:
    using Base::Base;

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }

    template <class A, class B, std::size_t... I>
    static bool EqualMembers(const A& a, const B& b, std::index_sequence<I...>) {
        return (detail::MemberEquals(std::get<I>(a), std::get<I>(b)) && ...);
    }
};

} // namespace Tolvix::Framework::Context

// Inside a record: its printed name and its members in declaration order, e.g.
//   ZUZEZ_RECORD("Context", Auth, Config)
// A record without members writes ZUZEZ_RECORD("Name").
#define ZUZEZ_RECORD(Name, ...)                                                                                        \
    static constexpr std::string_view RecordName = Name;                                                               \
    static constexpr auto MemberNames =                                                                                \
        ::Tolvix::Framework::Context::detail::SplitNames<::Tolvix::Framework::Context::detail::CountNames(             \
            #__VA_ARGS__)>(#__VA_ARGS__);                                                                              \
    auto Members() const { return std::tie(__VA_ARGS__); }

template <class T>
    requires std::is_base_of_v<Tolvix::Framework::Context::AbstractContext, T>
struct std::hash<T> {
    std::size_t operator()(const T& record) const { return record.GetHashCode(); }
};
