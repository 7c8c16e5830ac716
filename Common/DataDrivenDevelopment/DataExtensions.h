#pragma once
// The null guard: returns a required reference or throws NullReferenceException.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "Common/System/Exception.h"
#include "Common/System/TypeName.h"

namespace DataDrivenDevelopment::Framework::Data {

namespace detail {
template <class T>
struct Nullable : std::false_type {};
template <class T>
struct Nullable<T*> : std::true_type {};
template <class T>
struct Nullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct Nullable<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct Nullable<std::optional<T>> : std::true_type {};

template <class T>
[[noreturn]] void ThrowNull(const std::optional<std::string>& message) {
    if (message) throw System::NullReferenceException(*message);
    std::string text = "element of type ";
    if constexpr (System::HasTypeName<T>)
        text += System::TypeName<T>();
    else
        text += "<unnamed>";
    text += " is null";
    throw System::NullReferenceException(std::move(text));
}
} // namespace detail

struct DataExtensions {
    // T is the static type at the call site; its full name goes into the generated message.
    // An lvalue comes back as the same reference; a temporary is moved into the result.
    template <class T>
    static T EnsureNotNull(T&& element, std::optional<std::string> message = std::nullopt) {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (detail::Nullable<Plain>::value) {
            if (!element) detail::ThrowNull<Plain>(message);
        }
        return std::forward<T>(element);
    }
};

template <class T>
T EnsureNotNull(T&& element, std::optional<std::string> message = std::nullopt) {
    return DataExtensions::EnsureNotNull<T>(std::forward<T>(element), std::move(message));
}

} // namespace DataDrivenDevelopment::Framework::Data
