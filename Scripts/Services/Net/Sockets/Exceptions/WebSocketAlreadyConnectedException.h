/*
 * Declares the exception that PollingWebSocket::Connect throws when its client is already open; a
 * new connection is not started then.
 */
#pragma once
#include "Common/System/Exception.h"

namespace Net::Sockets::Exceptions {

ZUZEZ_DECLARE_EXCEPTION(WebSocketAlreadyConnectedException, System::Exception,
                        "Net.Sockets.Exceptions.WebSocketAlreadyConnectedException",
                        "Exception of type 'Net.Sockets.Exceptions.WebSocketAlreadyConnectedException' was thrown.");

} // namespace Net::Sockets::Exceptions
