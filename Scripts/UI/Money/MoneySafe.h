#pragma once
// The pot of the search screen and of the game table: counts up and down with a short tween and spins its
// icon on every change; coins can fly into it first.
#include <cstdint>
#include <memory>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Text.h"
#include "Scripts/UI/Money/IMoneyFlow.h"

namespace UI::Money {

// The flow is a scene component that outlives the pot.
struct MoneySafeContext final : Tolvix::Framework::Context::Record<MoneySafeContext> {
    IMoneyFlow* MoneyFlow;
    explicit MoneySafeContext(IMoneyFlow* moneyFlow) : MoneyFlow(moneyFlow) {}
    ZUZEZ_RECORD("Context", MoneyFlow)
};

class MoneySafe final : public Tolvix::Framework::Nodes::NodeBehaviour<MoneySafeContext> {
public:
    using Context = MoneySafeContext;

    ZUZEZ_CONTEXTFUL_NAME("UI.Money.MoneySafe")

    Platform::Ref<Platform::SceneObject> _acceptPoint;
    Platform::Ref<Platform::UI::Text> _text;
    float _textUpdateDuration = 0.4f;
    Platform::Ref<Platform::SceneObject> _spinner;
    float _spinDuration = 0.45f;
    float _spinDelta = 360;
    Platform::Tweening::Ease _spinEase = Platform::Tweening::Ease::OutCubic;

    // The pot's template: a chest with the sum beside it, under `parent` at `position`, `scale` times its
    // natural size (360 by 120).
    static MoneySafe& Create(Platform::SceneObject& parent, Platform::Vector2 position = {}, float scale = 1);

    // Coins fly from `source` into the pot; after the flight the pot grows by `count`, added to the sum
    // found then. Not awaited.
    void ReceiveMoneyFrom(std::int32_t count, Platform::Ref<Platform::SceneObject> source);
    // The pot goes down by `count`, animated; it may go below 0.
    void DrawMoney(std::int32_t count);
    // The pot becomes `bet`, animated.
    void SetForceMoney(std::int32_t bet);
    // The pot becomes 0 at once, without a spin.
    void Clear();

    std::int32_t CurrentSum() const noexcept { return _currentSum; }
    Platform::SceneObject* AcceptPoint() const noexcept { return _acceptPoint.Get(); }

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;

private:
    Platform::Tasks::Task<void> Receive(std::int32_t count, Platform::Ref<Platform::SceneObject> source);
    void UpdateValue(std::int32_t target, bool immediate);
    void Show(std::int32_t value);

    std::int32_t _currentSum = 0;
    std::shared_ptr<Platform::Tweening::Tween> _currentTextUpdate;
};

} // namespace UI::Money

ZUZEZ_TYPE_NAME(UI::Money::MoneySafe, "UI.Money.MoneySafe");
