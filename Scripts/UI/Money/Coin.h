#pragma once
// One coin of a flight: a spinning sprite, pooled by the money flow.
#include <memory>
#include <vector>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Rendering/Sprite.h"
#include "Platform/UI/SpriteAnimation.h"

namespace UI::Money {

struct CoinContext final : Tolvix::Framework::Context::Record<CoinContext> {
    ZUZEZ_RECORD("Context")
};

class Coin final : public Tolvix::Framework::Nodes::NodeBehaviour<CoinContext> {
public:
    using Context = CoinContext;

    ZUZEZ_CONTEXTFUL_NAME("UI.Money.Coin")

    Platform::Ref<Platform::UI::SpriteAnimation> _animator;
    float _minRotateSpeed = 0;
    float _maxRotateSpeed = 1;

    // The coin's scene template: a 56-unit spinning coin under `parent`.
    static Coin& Create(Platform::SceneObject& parent);
    // The frames of one turn of the coin, drawn once per process.
    static const std::vector<std::shared_ptr<Platform::Rendering::Sprite>>& SpinFrames();

protected:
    // Coins of one flight spin out of step.
    void ApplyContext(const std::shared_ptr<const Context>& context) override;
};

} // namespace UI::Money
