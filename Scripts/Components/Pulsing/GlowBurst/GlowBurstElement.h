#pragma once
// One glow image of a burst: it swells from its start scale and colour to its end ones, then hides.
#include <memory>

#include "Common/System/TypeName.h"
#include "Framework/ObjectPooling/IPoolCacheable.h"
#include "Platform/Rendering/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Image.h"

namespace Components::Pulsing::GlowBurst {

struct GlowBurstElementParams {
    Platform::Rendering::Color _startColor{1, 0.9f, 0.5f, 0.8f};
    Platform::Rendering::Color _endColor{1, 0.9f, 0.5f, 0};
    float _startScale = 1;
    float _endScale = 1.4f;
    float _elementDuration = 0.8f;
};

class GlowBurstElement final : public Platform::Component {
public:
    using Params = GlowBurstElementParams;

    explicit GlowBurstElement(Platform::Ref<Platform::UI::Image> image = {}) : _image(image) {}

    // The sequence of one glow; `params` is read again when its first step runs. The sequence's target is
    // this element, so it dies with it.
    std::shared_ptr<Platform::Tweening::Sequence> Pulse(const std::shared_ptr<const Params>& params);
    void Hide();
    void OnGetFromPool();
    void OnReturnToCachedInPool();
    void Dispose();

private:
    Platform::UI::Image& Image();

    Platform::Ref<Platform::UI::Image> _image;
};

// What the pool lends: the element through its weak handle, so a destroyed element is never reached.
class PooledGlowBurstElement final : public Tolvix::Framework::ObjectPooling::IPoolCacheable {
public:
    explicit PooledGlowBurstElement(Platform::Ref<GlowBurstElement> element) : element(element) {}
    GlowBurstElement* Get() const noexcept { return element.Get(); }
    void OnGetFromPool() override {
        if (auto* e = element.Get()) e->OnGetFromPool();
    }
    void OnReturnToCachedInPool() override {
        if (auto* e = element.Get()) e->OnReturnToCachedInPool();
    }
    void Dispose() override {
        if (auto* e = element.Get()) e->Dispose();
    }

private:
    Platform::Ref<GlowBurstElement> element;
};

} // namespace Components::Pulsing::GlowBurst

ZUZEZ_TYPE_NAME(Components::Pulsing::GlowBurst::GlowBurstElement, "Components.Pulsing.GlowBurst.GlowBurstElement");
