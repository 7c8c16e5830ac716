#pragma once
#include <string>
#include <string_view>

namespace Tolvix::Framework::Context {

class IContextful {
public:
    virtual ~IContextful() = default;
    virtual bool HasContext() const = 0;
    // The dotted full name of the concrete type, for the texts that name it. Node and entity classes
    // give theirs with ZUZEZ_CONTEXTFUL_NAME.
    virtual std::string_view FullTypeName() const = 0;
};

// The last segment of a dotted (or nested '+') name.
inline std::string_view ShortTypeName(std::string_view fullName) {
    auto cut = fullName.find_last_of(".+");
    return cut == std::string_view::npos ? fullName : fullName.substr(cut + 1);
}

} // namespace Tolvix::Framework::Context

// Inside a node or entity class: its dotted full name.
#define ZUZEZ_CONTEXTFUL_NAME(FullName)                                                                                \
    std::string_view FullTypeName() const override { return FullName; }
