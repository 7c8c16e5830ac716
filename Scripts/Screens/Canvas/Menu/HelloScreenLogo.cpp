/*
 * Each enabling starts a detached coroutine that waits and then fades all the graphics at the same
 * time, working on its own copies of the parameters.
 */
#include "Scripts/Screens/Canvas/Menu/HelloScreenLogo.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"

namespace Screens {

namespace {
Platform::Tasks::Task<void> FadeAfter(Platform::Ref<HelloScreenLogo> self, float wait, float duration,
                                      Platform::Tweening::Ease ease,
                                      std::vector<Platform::Ref<Platform::UI::Graphic>> images) {
    // Destroying the logo cancels this wait; the code after it no longer touches the component.
    co_await Platform::Tasks::Delay(wait, Platform::TimeBase::Game, self->DestroyCancellationToken());
    for (auto& ref : images) {
        auto* graphic = ref.Get();
        if (!graphic) continue;
        Platform::Tweening::ColorTo(*graphic, Platform::Rendering::Color::Clear(), duration)
            ->SetEase(ease)
            .OnComplete([ref] {
                // Cleared only when the fade completes: with a wait of 2 and a fade of 0.5,
                // touches are caught until 2.5 seconds.
                if (auto* g = ref.Get()) g->raycastTarget = false;
            });
    }
}
} // namespace

void HelloScreenLogo::Awake() { GameObject().SetActive(true); }

void HelloScreenLogo::OnEnable() {
    FadeAfter(Platform::RefOf(this), params.logoDuration, params.easeDuration, params.ease, params.images).Detach();
}

} // namespace Screens
