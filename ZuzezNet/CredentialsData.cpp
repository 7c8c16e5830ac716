/*
 * Gives each credentials record its own registered type name; the shared base leaves TypeName
 * abstract and so cannot be instantiated.
 */
#include "ZuzezNet/CredentialsData.h"

namespace ZuzezNet {

std::string_view UserLoginData::TypeName() const { return System::TypeName<UserLoginData>(); }
std::string_view UserLoginByEmailData::TypeName() const { return System::TypeName<UserLoginByEmailData>(); }
std::string_view ChangeEmailData::TypeName() const { return System::TypeName<ChangeEmailData>(); }

} // namespace ZuzezNet
