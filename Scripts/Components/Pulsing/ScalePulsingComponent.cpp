/*
 * Swings the scale with one endless yoyo tween, whose pointer doubles as the pulsing flag.
 */
#include "Scripts/Components/Pulsing/ScalePulsingComponent.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Components::Pulsing {

void ScalePulsingComponent::Awake() { _normalScale = GameObject().LocalScale(); }

void ScalePulsingComponent::Pulse(bool enable) {
    if (enable) {
        // A repeated enable leaves the running tween alone, so the swing does not start over.
        if (_pulsing) return;
        _pulsing = Platform::Tweening::Scale(GameObject(), _params._pulseScale, _params._pulseCycleDuration);
        _pulsing->SetEase(_params._pulseEase).SetLoops(-1, Platform::Tweening::LoopType::Yoyo).SetFrameRate(FrameRate);
        return;
    }
    if (!_pulsing) return;
    // Killed first, or two tweens would drive the same scale. The way back is not stored, so
    // IsPulsing is already false while it runs.
    _pulsing->Kill();
    _pulsing = nullptr;
    Platform::Tweening::Scale(GameObject(), _normalScale, _params._pulseCycleDuration)
        ->SetEase(_params._pulseEase)
        .SetFrameRate(FrameRate);
}

} // namespace Components::Pulsing
