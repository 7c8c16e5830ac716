/*
 * Defines the shared payload-free instance and its registered type name.
 */
#include "ZuzezNet/EmptyData.h"

namespace ZuzezNet {

const EmptyData EmptyData::Data;

std::string_view EmptyData::TypeName() const { return System::TypeName<EmptyData>(); }

} // namespace ZuzezNet
