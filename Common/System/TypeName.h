#pragma once
// The system's dotted full type names, for texts that name a type. Never derived from typeid.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace System {

// Specialise for every type whose name appears in a text:
//   template <> struct TypeNameOf<Canvas::Args::GameCanvasArgs> { static constexpr std::string_view value =
//   "Canvas.Args.GameCanvasArgs"; };
template <class T>
struct TypeNameOf;

#define ZUZEZ_TYPE_NAME(Type, FullName)                                                                                \
    template <>                                                                                                        \
    struct System::TypeNameOf<Type> {                                                                                  \
        static constexpr std::string_view value = FullName;                                                            \
    }

template <class T>
concept HasTypeName = requires { TypeNameOf<T>::value; };

template <class T>
constexpr std::string_view TypeName() {
    return TypeNameOf<T>::value;
}

// Pointers, shared and weak pointers and optionals carry the name of what they refer to (when it has one).
template <class T>
    requires HasTypeName<T>
struct TypeNameOf<T*> : TypeNameOf<T> {};
template <class T>
    requires HasTypeName<T>
struct TypeNameOf<const T> : TypeNameOf<T> {};
template <class T>
    requires HasTypeName<T>
struct TypeNameOf<std::shared_ptr<T>> : TypeNameOf<T> {};
template <class T>
    requires HasTypeName<T>
struct TypeNameOf<std::weak_ptr<T>> : TypeNameOf<T> {};
template <class T>
    requires HasTypeName<T>
struct TypeNameOf<std::unique_ptr<T>> : TypeNameOf<T> {};
template <class T>
    requires HasTypeName<T>
struct TypeNameOf<std::optional<T>> : TypeNameOf<T> {};

template <>
struct TypeNameOf<bool> {
    static constexpr std::string_view value = "System.Boolean";
};
template <>
struct TypeNameOf<std::uint8_t> {
    static constexpr std::string_view value = "System.Byte";
};
template <>
struct TypeNameOf<std::int16_t> {
    static constexpr std::string_view value = "System.Int16";
};
template <>
struct TypeNameOf<std::uint16_t> {
    static constexpr std::string_view value = "System.UInt16";
};
template <>
struct TypeNameOf<std::int32_t> {
    static constexpr std::string_view value = "System.Int32";
};
template <>
struct TypeNameOf<std::uint32_t> {
    static constexpr std::string_view value = "System.UInt32";
};
template <>
struct TypeNameOf<std::int64_t> {
    static constexpr std::string_view value = "System.Int64";
};
template <>
struct TypeNameOf<std::uint64_t> {
    static constexpr std::string_view value = "System.UInt64";
};
template <>
struct TypeNameOf<float> {
    static constexpr std::string_view value = "System.Single";
};
template <>
struct TypeNameOf<double> {
    static constexpr std::string_view value = "System.Double";
};
template <>
struct TypeNameOf<std::string> {
    static constexpr std::string_view value = "System.String";
};

} // namespace System
