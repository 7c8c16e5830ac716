#include "ZuzezCore/GameTable/Valid/ValidResult.h"

#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::Valid {

const ValidResult ValidResult::ok = Results::Ok{};

Results::Error::Error(const std::string& message) : Exception(std::make_exception_ptr(System::Exception(message))) {}

std::string Results::Error::Message() const { return System::MessageOf(Exception); }

std::string ValidResult::ToString() const {
    if (const Error* error = AsError()) return "(Result error: " + error->Message() + ")";
    return "(Result: ok)";
}

} // namespace ZuzezCore::GameTable::Valid
