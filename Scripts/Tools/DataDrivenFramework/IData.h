#pragma once
#include <memory>
#include <string>

namespace DataBehaviourFramework {

// A plain value that writes itself to JSON text and reads a new value back.
class IData {
public:
    virtual ~IData() = default;
    virtual std::string ToJson() const = 0;
    virtual std::shared_ptr<IData> FromJson(const std::string& json) const = 0;
};

} // namespace DataBehaviourFramework
