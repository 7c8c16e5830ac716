/*
 * Hands the stored address to the platform and returns its answer.
 */
#include "Scripts/Miscs/PrivacyPolicyLink.h"

#include "Platform/Core/Application.h"

namespace Miscs {

bool PrivacyPolicyLink::Go() { return Platform::Application::OpenURL(url); }

} // namespace Miscs
