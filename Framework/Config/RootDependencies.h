#pragma once
// Base of the object holding the scene references a concrete root needs. A concrete class lists its
// reference fields with ZUZEZ_DEPENDENCY_FIELDS, in declaration order, so that the root can name the first
// empty one.
#include <memory>
#include <string_view>
#include <vector>

#include "Framework/Context/AbstractContext.h"

namespace Tolvix::Framework::Config {

class RootDependencies {
public:
    struct Field {
        std::string_view name;
        bool empty;
    };

    virtual ~RootDependencies() = default;
    // Dotted full name of the concrete type.
    virtual std::string_view FullTypeName() const = 0;
    // Own reference fields in declaration order, then the inherited ones.
    virtual std::vector<Field> ReferenceFields() const { return {}; }

protected:
    RootDependencies() = default;

    // Null pointers, expired weak pointers and handles of destroyed scene objects are empty; value fields
    // never are.
    template <class M>
    static bool IsEmptyReference(const M& field) {
        if constexpr (requires { field.expired(); })
            return field.expired();
        else if constexpr (requires { field == nullptr; })
            return field == nullptr;
        else
            return false;
    }

    template <std::size_t N, class... M>
    static void ListFields(std::vector<Field>& out, const std::array<std::string_view, N>& names, const M&... fields) {
        std::size_t i = 0;
        ((out.push_back(Field{names[i++], IsEmptyReference(fields)})), ...);
    }
};

} // namespace Tolvix::Framework::Config

// Inside a dependencies class deriving from `Base`: its dotted full name and its reference fields in
// declaration order.
#define ZUZEZ_DEPENDENCY_FIELDS(FullName, Base, ...)                                                                   \
    std::string_view FullTypeName() const override { return FullName; }                                                \
    std::vector<Field> ReferenceFields() const override {                                                              \
        static constexpr auto names =                                                                                  \
            ::Tolvix::Framework::Context::detail::SplitNames<::Tolvix::Framework::Context::detail::CountNames(         \
                #__VA_ARGS__)>(#__VA_ARGS__);                                                                          \
        std::vector<Field> fields;                                                                                     \
        ListFields(fields, names, __VA_ARGS__);                                                                        \
        for (auto& inherited : Base::ReferenceFields())                                                                \
            fields.push_back(inherited);                                                                               \
        return fields;                                                                                                 \
    }
