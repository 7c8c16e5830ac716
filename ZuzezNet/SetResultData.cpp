/*
 * Defines the type names of the two result records, the only members their headers leave without a
 * body.
 */
#include "ZuzezNet/SetNewEmailResultData.h"
#include "ZuzezNet/SetNewNameResultData.h"

namespace ZuzezNet {

std::string_view SetNewEmailResultData::TypeName() const { return System::TypeName<SetNewEmailResultData>(); }
std::string_view SetNewNameResultData::TypeName() const { return System::TypeName<SetNewNameResultData>(); }

} // namespace ZuzezNet
