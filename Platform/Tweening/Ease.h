#pragma once
// Easing curves: progress 0..1 in, eased progress out (back and elastic overshoot).
namespace Platform::Tweening {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The library's default curve.
constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

} // namespace Platform::Tweening
