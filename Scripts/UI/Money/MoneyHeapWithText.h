#pragma once
// A coin label: the player's own balance when attached (it follows the own-balance service), or a plain
// label set through ValueUpdate.
#include <cstdint>
#include <memory>

#include "Common/System/Event.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/UI/Text.h"
#include "Scripts/Features/MoneyBalance/ISelfMoney.h"

namespace UI::Money {

struct MoneyHeapWithTextContext final : Tolvix::Framework::Context::Record<MoneyHeapWithTextContext> {
    std::shared_ptr<Features::MoneyBalance::ISelfMoney> SelfMoney;
    explicit MoneyHeapWithTextContext(std::shared_ptr<Features::MoneyBalance::ISelfMoney> selfMoney)
        : SelfMoney(std::move(selfMoney)) {}
    ZUZEZ_RECORD("Context", SelfMoney)
};

class MoneyHeapWithText final : public Tolvix::Framework::Nodes::NodeBehaviour<MoneyHeapWithTextContext> {
public:
    using Context = MoneyHeapWithTextContext;

    ZUZEZ_CONTEXTFUL_NAME("UI.Money.MoneyHeapWithText")

    Platform::Ref<Platform::UI::Text> _text;
    Platform::Ref<Platform::SceneObject> _acceptMoneyPoint;
    // Thousands grouped with dots (1.234.567); plain digits otherwise.
    bool useDotsSeparator = false;

    // The label's template: a coin and the sum on a dark pill, under `parent`, `size` wide and high.
    static MoneyHeapWithText& Create(Platform::SceneObject& parent, Platform::Vector2 position = {},
                                     Platform::Vector2 size = {300, 72});

    void ValueUpdate(std::int32_t count);
    std::int32_t CurrentValue() const noexcept { return _currentValue; }
    Platform::SceneObject* AcceptMoneyPoint() const noexcept { return _acceptMoneyPoint.Get(); }

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;
    void OnDestroy() override { subscription.Dispose(); }

private:
    void Redraw();

    std::int32_t _currentValue = 0;
    System::Subscription subscription;
};

} // namespace UI::Money

ZUZEZ_TYPE_NAME(UI::Money::MoneyHeapWithText, "UI.Money.MoneyHeapWithText");
