/*
 * Builds the tween sequence of one glow and switches its object on and off as the pool lends it
 * and takes it back. Pulse only assembles the sequence and returns it: set the start look, run
 * scale and colour together, hide. The caller fits it into a longer cycle.
 */
#include "Scripts/Components/Pulsing/GlowBurst/GlowBurstElement.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Components::Pulsing::GlowBurst {

Platform::UI::Image& GlowBurstElement::Image() {
    if (!_image) _image = Platform::RefOf(GameObject().GetComponent<Platform::UI::Image>());
    return *_image;
}

std::shared_ptr<Platform::Tweening::Sequence> GlowBurstElement::Pulse(const std::shared_ptr<const Params>& params) {
    namespace T = Platform::Tweening;
    auto self = Platform::RefOf(this);
    auto sequence = T::MakeSequence();
    sequence->SetTarget(&GameObject(), GameObject().Handle().Life());
    // The start look is set by a step of the sequence, not while it is built, so the element can
    // stay hidden until its turn.
    sequence->AppendCallback([self, params] {
        if (auto* e = self.Get()) {
            e->Image().color = params->_startColor;
            e->GameObject().SetLocalScale({params->_startScale, params->_startScale});
        }
    });
    sequence->Append(T::Scale(GameObject(), params->_endScale, params->_elementDuration));
    // Joined to the scale tween: with the defaults the size goes from 1 to 1.4 while alpha falls
    // from 0.8 to 0, both in 0.8 s.
    sequence->Join(T::ColorTo(Image(), params->_endColor, params->_elementDuration));
    sequence->AppendCallback([self] {
        if (auto* e = self.Get()) e->Hide();
    });
    return sequence;
}

void GlowBurstElement::Hide() { GameObject().SetLocalScale({0, 0}); }

void GlowBurstElement::OnGetFromPool() { GameObject().SetActive(true); }

void GlowBurstElement::OnReturnToCachedInPool() { GameObject().SetActive(false); }

void GlowBurstElement::Dispose() { GameObject().GetScene().Destroy(GameObject()); }

} // namespace Components::Pulsing::GlowBurst
