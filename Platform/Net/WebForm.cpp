/*
 * Builds the form body in field order; even an empty pair adds "=", so the next field gets its
 * "&".
 */
#include "Platform/Net/WebForm.h"

#include "Common/System/Convert.h"

namespace Platform::Net {

std::string WebForm::Data() const {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += System::Uri::EscapeDataString(name);
        body += '=';
        body += System::Uri::EscapeDataString(value);
    }
    return body;
}

} // namespace Platform::Net
