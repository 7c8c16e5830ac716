#pragma once
// A screen class as a value: the switcher's stack and map hold these. Keyed by the type's identity; the
// dotted full name is for the texts that name it ("MenuCanvas").
#include <cstddef>
#include <functional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "Common/System/TypeName.h"

namespace Screens {

class ScreenType {
public:
    // T names itself with ZUZEZ_TYPE_NAME.
    template <class T>
    static ScreenType Of() {
        return ScreenType(typeid(T), System::TypeName<T>());
    }
    ScreenType(std::type_index index, std::string_view fullName) : index(index), fullName(fullName) {}

    std::string_view FullName() const noexcept { return fullName; }
    // The last segment of the dotted name.
    std::string_view ShortName() const noexcept {
        auto cut = fullName.find_last_of(".+");
        return cut == std::string_view::npos ? fullName : fullName.substr(cut + 1);
    }
    std::type_index Index() const noexcept { return index; }

    bool operator==(const ScreenType& other) const noexcept { return index == other.index; }

private:
    std::type_index index;
    std::string_view fullName;
};

} // namespace Screens

template <>
struct std::hash<Screens::ScreenType> {
    std::size_t operator()(const Screens::ScreenType& type) const noexcept {
        return std::hash<std::type_index>{}(type.Index());
    }
};
