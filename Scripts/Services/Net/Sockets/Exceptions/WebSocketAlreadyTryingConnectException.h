/*
 * Declares the exception that PollingWebSocket::Connect throws while an earlier attempt is still
 * in the Connecting state.
 */
#pragma once
#include "Common/System/Exception.h"

namespace Net::Sockets::Exceptions {

ZUZEZ_DECLARE_EXCEPTION(
    WebSocketAlreadyTryingConnectException, System::Exception,
    "Net.Sockets.Exceptions.WebSocketAlreadyTryingConnectException",
    "Exception of type 'Net.Sockets.Exceptions.WebSocketAlreadyTryingConnectException' was thrown.");

} // namespace Net::Sockets::Exceptions
