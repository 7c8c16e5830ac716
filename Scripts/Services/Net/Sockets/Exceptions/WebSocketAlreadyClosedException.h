/*
 * Declares an exception type derived from System::Exception, giving its full type name and default
 * message as literal text.
 */
#pragma once
#include "Common/System/Exception.h"

namespace Net::Sockets::Exceptions {

ZUZEZ_DECLARE_EXCEPTION(WebSocketAlreadyClosedException, System::Exception,
                        "Net.Sockets.Exceptions.WebSocketAlreadyClosedException",
                        "Exception of type 'Net.Sockets.Exceptions.WebSocketAlreadyClosedException' was thrown.");

} // namespace Net::Sockets::Exceptions
