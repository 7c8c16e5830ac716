#pragma once
#include "Common/System/Exception.h"

namespace ZuzezCore::Exception {

// Two plain cards of different suits cannot be compared.
ZUZEZ_DECLARE_EXCEPTION(WrongSuitException, System::Exception, "ZuzezCore.Exception.WrongSuitException",
                        "Exception of type 'ZuzezCore.Exception.WrongSuitException' was thrown.");

} // namespace ZuzezCore::Exception
