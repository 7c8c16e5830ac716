/*
 * An exception that carries the requested id both in its message and as a number, so a handler
 * need not parse the text: 7 gives "Player requested ID: 7".
 */
#pragma once
#include <cstdint>
#include <string>

#include "Common/System/Exception.h"

namespace Exceptions {

// "Player requested ID: {0}"
class PlayerNotFoundException final : public System::Exception {
public:
    explicit PlayerNotFoundException(std::int32_t requestedId)
        : System::Exception("Player requested ID: " + std::to_string(requestedId)), RequestedID(requestedId) {}
    std::string_view TypeName() const noexcept override { return "Exceptions.PlayerNotFoundException"; }

    const std::int32_t RequestedID;
};

} // namespace Exceptions
