#pragma once
// The rule check's log sink of one seat: each line goes unchanged to the debug log.
#include "Platform/Log/Debug.h"
#include "ZuzezCore/Logging/ILogger.h"

namespace Player::V2::Clients {

class SimpleLog final : public ZuzezCore::Logging::Logger::ILog {
public:
    void Log(const std::string& message) override { Platform::Debug::Log(message); }
};

} // namespace Player::V2::Clients
