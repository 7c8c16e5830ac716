#pragma once
// Lets a burst of glow images swell and fade behind its object, again and again. The images come from a
// pool: they are made the first time a cycle needs them and reused afterwards.
#include <memory>
#include <vector>

#include "Common/System/TypeName.h"
#include "Framework/ObjectPooling/ObjectPool.h"
#include "Framework/ObjectPooling/PooledObject.h"
#include "Platform/Scene/Template.h"
#include "Platform/Tweening/Tween.h"
#include "Scripts/Components/Pulsing/AbstractPulsingComponent.h"
#include "Scripts/Components/Pulsing/GlowBurst/GlowBurstElement.h"

namespace Components::Pulsing::GlowBurst {

struct GlowBurstPulsingParams {
    std::int32_t _countForBurst = 5;
    float _delayBetweenBursts = 1.0f;
    float _delayBetweenElementsInBursts = 0.1f;
    Platform::Template<GlowBurstElement> _glowBurstElementTemplate;
    GlowBurstElement::Params _glowBurstElementParams;
};

class GlowBurstPulsingComponent final : public GenericPulsingComponent<GlowBurstPulsingParams> {
public:
    using Params = GlowBurstPulsingParams;

    GlowBurstPulsingComponent();
    explicit GlowBurstPulsingComponent(Params params);

    bool IsPulsing() const override { return wholeCycle != nullptr; }
    // Restarts the cycle with elements from the pool; false only stops it.
    void Pulse(bool enable) override;

    // The images the pool has made so far.
    std::size_t PooledCount() const noexcept { return made; }

    // A soft round glow image, as the element template.
    static GlowBurstElement& DefaultElement(Platform::SceneObject& parent);

protected:
    // Without an element template: a NullReferenceException, after the parameters are stored.
    void OnParamsSet(const Params& params) override;
    void OnDestroy() override;

private:
    std::shared_ptr<PooledGlowBurstElement> MakeElement();
    void StopCycle();

    std::shared_ptr<Platform::Tweening::Sequence> wholeCycle;
    Tolvix::Framework::ObjectPooling::ObjectPool<PooledGlowBurstElement> objectPool;
    std::vector<Tolvix::Framework::ObjectPooling::PooledObject<PooledGlowBurstElement>> inUse;
    std::size_t made = 0;
};

// The configuration asset of the pass button's glow.
struct GlowPulsingButtonConfig {
    GlowBurstPulsingParams _params;
};

} // namespace Components::Pulsing::GlowBurst

ZUZEZ_TYPE_NAME(Components::Pulsing::GlowBurst::GlowBurstPulsingComponent,
                "Components.Pulsing.GlowBurst.GlowBurstPulsingComponent");
