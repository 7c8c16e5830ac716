/*
 * Holds the state of a click-gated button in separate flags, so position, pulse and readiness
 * change independently, except that hiding also stops the pulse. Callers choose the mode, show or
 * pulse the button and subscribe to Clicked; the public fields are settings that Awake and later
 * calls read.
 */
#pragma once
// The pass/take button: slides in and out, pulses, shows "Беру" or "Пас", and lets at most one click per
// half second of real time through.
#include <optional>

#include "Common/System/TypeName.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tweening/Ease.h"
#include "Scripts/Components/Pulsing/AbstractPulsingComponent.h"
#include "Scripts/Components/Pulsing/GlowBurst/GlowBurstPulsingComponent.h"
#include "Scripts/Components/Pulsing/ScalePulsingComponent.h"
#include "Scripts/Screens/Canvas/Gameplay/IResetableGameplayObject.h"

namespace Platform::UI {
class Button;
class Text;
class RectTransform;
} // namespace Platform::UI

namespace Screens::Canvas::Gameplay::UI {

class PassButtonView final : public Platform::Component, public ::Gameplay::IResetableGameplayObject {
public:
    static constexpr const char* Accept = "Беру";
    static constexpr const char* Pass = "Пас";
    enum class Mode { Defender = 0, Attacker = 1 };

    // May stay null; Awake then subscribes to no clicks.
    Platform::UI::Button* button = nullptr;
    Platform::UI::Text* text = nullptr;
    Platform::Vector2 show{0, 0};
    Platform::Vector2 hide{0, -300};
    float showDuration = 0.35f;
    Platform::Tweening::Ease showEase = Platform::Tweening::Ease::OutBack;
    // Required: Awake throws without it.
    Components::Pulsing::AbstractPulsingComponent* _pulsingComponent = nullptr;
    Components::Pulsing::ScalePulsingParams _scalePulsingParams;
    // Read only for the glow kind of component; when empty, that component keeps its own
    // parameters.
    std::optional<Components::Pulsing::GlowBurst::GlowPulsingButtonConfig> _glowPulsingButtonConfig;
    // Click debounce in seconds of real time.
    float delay = 0.5f;

    void Show(bool enable);
    void Pulse(bool enable);
    Mode CurrentMode() const noexcept { return _currentMode; }
    void SetCurrentMode(Mode mode);
    // Does not hide a button already shown; it only blocks a later Show(true), and ResetObject
    // does not lift it.
    void Disable() noexcept { _disabled = true; }
    bool IsShown() const noexcept { return _shown; }
    bool IsPulsing() const;
    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& Clicked() noexcept { return _clicked; }
    void ToggleShow() { Show(!_shown); }
    void TogglePulsing() { Pulse(!IsPulsing()); }
    void ResetObject() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();
    static Platform::Tasks::Task<void> Rearm(Platform::Ref<PassButtonView> view, float seconds,
                                             Platform::Tasks::CancellationToken token);

    // False from a click until the delay ends or ResetObject runs; clicks in between are dropped.
    bool _ready = true;
    bool _disabled = false;
    bool _shown = false;
    Mode _currentMode = Mode::Defender;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _clicked;
    Platform::UI::RectTransform* rect = nullptr;
    System::Subscription click;
    // Replaced on reset, because the token of a cancelled source would stop the next delay and
    // leave _ready false.
    std::optional<Platform::Tasks::CancellationTokenSource> routines;
};

} // namespace Screens::Canvas::Gameplay::UI

ZUZEZ_TYPE_NAME(Screens::Canvas::Gameplay::UI::PassButtonView, "Screens.Canvas.Gameplay.UI.PassButtonView");
