#pragma once
// An own balance the test sets directly.
#include "Scripts/Features/MoneyBalance/ISelfMoney.h"

namespace TestSupport {

class FakeSelfMoney final : public Features::MoneyBalance::ISelfMoney {
public:
    Platform::Reactive::ReactiveProperty<std::int32_t> amount{0};
    int updates = 0;
    Platform::Reactive::IReadOnlyReactiveProperty<std::int32_t>& Amount() override { return amount; }
    void RequestUpdate() override { ++updates; }
};

} // namespace TestSupport
