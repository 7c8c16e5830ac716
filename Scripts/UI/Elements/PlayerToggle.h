#pragma once
// Placed beside a toggle of a table-size group: the number of players, the player included, it stands for.
#include <cstdint>

#include "Platform/Scene/Component.h"

class PlayerToggle final : public Platform::Component {
public:
    explicit PlayerToggle(std::int32_t count = 2) : count(count) {}
    std::int32_t Count() const noexcept { return count; }

private:
    std::int32_t count;
};
