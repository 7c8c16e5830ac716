/*
 * Declares the exception that PollingWebSocket throws when sending or closing is asked of a client
 * that is not open.
 */
#pragma once
#include "Common/System/Exception.h"

namespace Net::Sockets::Exceptions {

ZUZEZ_DECLARE_EXCEPTION(WebSocketNotConnectedException, System::Exception,
                        "Net.Sockets.Exceptions.WebSocketNotConnectedException",
                        "Exception of type 'Net.Sockets.Exceptions.WebSocketNotConnectedException' was thrown.");

} // namespace Net::Sockets::Exceptions
