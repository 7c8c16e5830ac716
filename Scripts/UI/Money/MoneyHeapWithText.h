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

    // The label's geometry on the 1920x1080 canvas, as shares of its height: the coin overlapping the pill's
    // left end, the sum beside it.
    struct Look {
        static constexpr Platform::Vector2 DefaultSize{300, 72};
        static constexpr float CoinShare = 1.1f;
        // The coin's centre in from the left end, and the sum's centre right of the middle, in coin sides.
        static constexpr float CoinInset = 0.45f;
        static constexpr float FontShare = 0.55f;
        // The sum's width: the pill's less this many coin sides.
        static constexpr float TextCut = 1.1f;
    };

    // The label's template: a coin and the sum on a dark pill, under `parent`, `size` wide and high.
    static MoneyHeapWithText& Create(Platform::SceneObject& parent, Platform::Vector2 position = {},
                                     Platform::Vector2 size = Look::DefaultSize);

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
