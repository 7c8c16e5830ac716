/*
 * Moves one way from Ready through Shown to Clicked. Hiding is done by scaling to zero, not by
 * deactivating the object. Render brings the button up, a tap raises the time scale and shrinks
 * it, and both Dispose and OnDestroy end in Release.
 */
#include "Scripts/Miscs/SpeedItUpButton.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Button.h"

namespace Miscs {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

void SpeedItUpButton::Awake() {
    auto* button = EnsureNotNull(GameObject().GetComponent<Platform::UI::Button>());
    click = button->OnClick().Subscribe([this] { OnClick(); });
    // The scale must be read before it is zeroed, because Show animates back to it.
    standardSize = GameObject().LocalScale();
    GameObject().SetLocalScale({0, 0});
}

void SpeedItUpButton::Render(const ZuzezCore::Data::GameplayData& gameplayData,
                             const ZuzezCore::Data::PlayerIdData& myPlayer) {
    if (state == State::Clicked) return;
    if (gameplayData.IsGameEnded) {
        // While the state is still Ready this does nothing, so a game that ends before the button
        // appeared leaves the time scale alone.
        OnClick();
        return;
    }
    if (gameplayData.Players.WithId(myPlayer).PlayerState != ZuzezCore::Data::Players::PlayerState::InGame) Show();
}

void SpeedItUpButton::Show() {
    ThrowIfDisposed();
    if (state != State::Ready) return;
    state = State::Shown;
    Animate(standardSize, params.durationShowUp, params.easeShow);
}

void SpeedItUpButton::OnClick() {
    ThrowIfDisposed();
    if (state != State::Shown) return;
    state = State::Clicked;
    Platform::Engine::Current().SetTimeScale(static_cast<float>(params.timeSpeedUpScaler));
    Animate({0, 0}, params.durationHide, params.easeHide);
}

void SpeedItUpButton::Animate(Platform::Vector2 to, float duration, Platform::Tweening::Ease ease) {
    // A tap within the 0.35 s of the show animation would otherwise leave two tweens pulling the
    // scale in opposite directions.
    if (tween) tween->Kill();
    auto next = Platform::Tweening::Scale(GameObject(), to, duration);
    next->SetEase(ease);
    tween = next;
}

void SpeedItUpButton::ThrowIfDisposed() const {
    if (disposed) throw System::ObjectDisposedException(std::string(System::TypeName<SpeedItUpButton>()));
}

void SpeedItUpButton::Dispose() {
    if (disposed) return;
    // Releasing first sets `disposed`, so an OnDestroy that follows finds nothing left to do.
    Release();
    GameObject().GetScene().Destroy(GameObject());
}

void SpeedItUpButton::OnDestroy() { Release(); }

void SpeedItUpButton::Release() {
    if (disposed) return;
    disposed = true;
    click.Dispose();
    // The scale is reset even if the button was never tapped; without a current engine the step is
    // skipped.
    if (auto* engine = Platform::Engine::TryCurrent()) engine->SetTimeScale(1);
    if (tween) tween->Kill();
    tween.reset();
}

} // namespace Miscs
