#pragma once
#include <cstdint>

#include "Common/System/TypeName.h"
#include "Platform/Reactive/ReactiveProperty.h"

namespace Features::MoneyBalance {

// The player's coin balance.
class ISelfMoney {
public:
    virtual ~ISelfMoney() = default;
    virtual Platform::Reactive::IReadOnlyReactiveProperty<std::int32_t>& Amount() = 0;
    // Asks the server for the user data; the balance changes when the answer arrives.
    virtual void RequestUpdate() = 0;
};

} // namespace Features::MoneyBalance

ZUZEZ_TYPE_NAME(Features::MoneyBalance::ISelfMoney, "Features.MoneyBalance.ISelfMoney");
