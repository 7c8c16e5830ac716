#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Services::Net {

// Joins address parts: a "/" goes between two parts unless the first already ends with one or the second
// begins with one; empty and absent parts are left out.
std::string PathJoin(std::initializer_list<std::optional<std::string_view>> parts);

} // namespace Services::Net
