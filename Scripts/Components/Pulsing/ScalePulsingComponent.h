#pragma once
// Grows and shrinks its object without end: to the absolute scale `_pulseScale` and back. Stopping scales
// back to the scale the object had when the component was created.
#include "Common/System/TypeName.h"
#include "Platform/Scene/Vectors.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/Tween.h"
#include "Scripts/Components/Pulsing/AbstractPulsingComponent.h"

namespace Components::Pulsing {

struct ScalePulsingParams {
    float _pulseScale = 1.2f;
    float _pulseCycleDuration = 0.5f;
    Platform::Tweening::Ease _pulseEase = Platform::Tweening::Ease::InOutSine;
};

class ScalePulsingComponent final : public GenericPulsingComponent<ScalePulsingParams> {
public:
    using Params = ScalePulsingParams;
    using GenericPulsingComponent::GenericPulsingComponent;

    bool IsPulsing() const override { return _pulsing != nullptr; }
    void Pulse(bool enable) override;

protected:
    void Awake() override;

private:
    Platform::Tweening::TweenPtr _pulsing;
    Platform::Vector2 _normalScale{1, 1};
};

} // namespace Components::Pulsing

ZUZEZ_TYPE_NAME(Components::Pulsing::ScalePulsingComponent, "Components.Pulsing.ScalePulsingComponent");
