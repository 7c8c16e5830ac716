/*
 * Slides a button between two anchored positions and passes its clicks on through a trigger. Awake
 * finds the rect that Show moves, so it has to run first. A click notifies listeners and then
 * closes the _ready gate, which a cancellable delay opens again; ResetObject opens it at once.
 */
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"

#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Tools/DataDrivenFramework/DataExtensions.h"

namespace Screens::Canvas::Gameplay::UI {

void PassButtonView::Awake() {
    if (!_pulsingComponent) throw System::NullReferenceException("Pulsing component is null on " + GameObject().Name());
    if (auto* scale = dynamic_cast<Components::Pulsing::ScalePulsingComponent*>(_pulsingComponent))
        scale->SetParams(_scalePulsingParams);
    else if (auto* glow = dynamic_cast<Components::Pulsing::GlowBurst::GlowBurstPulsingComponent*>(_pulsingComponent);
             glow && _glowPulsingButtonConfig)
        glow->SetParams(_glowPulsingButtonConfig->_params);
    if (button) click = button->onClick.Subscribe([this] { OnClick(); });
    rect = DataBehaviourFramework::EnsureNotNull(GameObject().GetRectTransform());
    rect->anchoredPosition = hide;
    routines.emplace();
    SetCurrentMode(_currentMode);
}

void PassButtonView::OnDestroy() {
    if (routines) routines->Cancel();
}

void PassButtonView::Show(bool enable) {
    // Once disabled, the button can still be hidden but not shown again.
    if (enable == _shown || (enable && _disabled)) return;
    Platform::Debug::Log(std::string("Screens.Canvas.Gameplay.UI.PassButtonView Show set ") +
                         (enable ? "True" : "False"));
    _shown = enable;
    // Ends a slide still under way, so a quick show and hide do not both move the rect.
    Platform::Tweening::Kill(GameObject());
    Platform::Tweening::AnchorMove(*rect, enable ? show : hide, showDuration)->SetEase(showEase);
    if (!enable) Pulse(false);
}

void PassButtonView::Pulse(bool enable) {
    if (_pulsingComponent && _pulsingComponent->IsPulsing() != enable) _pulsingComponent->Pulse(enable);
}

bool PassButtonView::IsPulsing() const { return _pulsingComponent && _pulsingComponent->IsPulsing(); }

void PassButtonView::SetCurrentMode(Mode mode) {
    _currentMode = mode;
    const char* label = mode == Mode::Attacker ? Pass : Accept;
    if (text && text->text != label) text->text = label;
}

void PassButtonView::OnClick() {
    if (!_ready) return;
    _clicked.Notify();
    // A listener may destroy the button while it is notified, so this is checked before the gate
    // is closed and a delay started.
    if (IsDestroyed()) return;
    _ready = false;
    Rearm(Platform::RefOf(this), delay, routines ? routines->Token() : Platform::Tasks::CancellationToken{}).Detach();
}

// A cancelled delay leaves _ready alone: ResetObject sets it itself, and after OnDestroy no click
// is awaited.
Platform::Tasks::Task<void> PassButtonView::Rearm(Platform::Ref<PassButtonView> view, float seconds,
                                                  Platform::Tasks::CancellationToken token) {
    try {
        co_await Platform::Tasks::Delay(seconds, Platform::TimeBase::Real, token);
    } catch (const System::OperationCanceledException&) { co_return; }
    if (auto* v = view.Get()) v->_ready = true;
}

void PassButtonView::ResetObject() {
    if (routines) routines->Cancel();
    routines.emplace();
    _ready = true;
}

} // namespace Screens::Canvas::Gameplay::UI
