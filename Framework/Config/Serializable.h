#pragma once
// The serializable marker: a compile-time trait that the root reads at run time.
#include <type_traits>

namespace Tolvix::Framework::Config {

template <class T>
struct IsSerializable : std::false_type {};

} // namespace Tolvix::Framework::Config

// At namespace scope: marks `Type` serializable.
#define ZUZEZ_SERIALIZABLE(Type)                                                                                       \
    template <>                                                                                                        \
    struct Tolvix::Framework::Config::IsSerializable<Type> : std::true_type {}
