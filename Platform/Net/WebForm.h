#pragma once
// Named text fields sent as an HTML form (application/x-www-form-urlencoded): "name=value&name=value", each
// name and value percent-encoded.
#include <string>
#include <utility>
#include <vector>

namespace Platform::Net {

class WebForm {
public:
    void AddField(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& Fields() const noexcept { return fields; }
    // The request body.
    std::string Data() const;
    static constexpr const char* ContentType = "application/x-www-form-urlencoded";

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

} // namespace Platform::Net
