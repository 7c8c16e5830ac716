#pragma once
#include "Common/System/Exception.h"

namespace ZuzezCore::Exception {

// A table seats two to four players.
ZUZEZ_DECLARE_EXCEPTION(WrongPlayersCountException, System::Exception, "ZuzezCore.Exception.WrongPlayersCountException",
                        "Exception of type 'ZuzezCore.Exception.WrongPlayersCountException' was thrown.");

} // namespace ZuzezCore::Exception
