#pragma once
// Placeholders such as "{MONEY}" in the popups' scene texts.
#include <string>
#include <string_view>

namespace UI::Popups {

// Every occurrence of `what`, literally: the text is never read as a format.
inline std::string ReplaceAll(std::string text, std::string_view what, const std::string& with) {
    if (what.empty()) return text;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace UI::Popups
