/*
 * Opens and closes a popup with one scale tween at a time, held in `current`. SetUp hides the
 * popup if asked and ties the exit button and close zone to Close(); OnDestroy drops those
 * subscriptions. Show and Close each kill the running tween first, so an opening and a closing
 * don't work on the scale together.
 */
#include "Scripts/UI/Popups/BasePopup.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"

namespace UI::Popups {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {
// Holds the tween, not the popup: the wait never reads a destroyed popup.
Task<void> WaitTweenEnd(Platform::Tweening::TweenPtr tween, CancellationToken token) {
    // A null or no longer active tween counts as ended, so a wait is not left hanging on a dropped
    // one.
    auto ended = [tween] { return !tween || !tween->IsActive() || tween->IsComplete(); };
    co_await Platform::Tasks::WaitUntil(ended, token);
}
} // namespace

Task<void> BasePopup::Show(CancellationToken token) {
    if (shown) return Task<void>::CompletedTask();
    if (current) current->Kill();
    current = Platform::Tweening::Scale(GameObject(), 1.f, params.showDuration);
    shown = true;
    if (auto* zone = params.closeZoneView.Get()) zone->Activate(true);
    return WaitTweenEnd(current, std::move(token));
}

void BasePopup::Close(bool fast) {
    if (current) current->Kill();
    if (fast) GameObject().SetLocalScale({0, 0});
    current = Platform::Tweening::Scale(GameObject(), 0.f, fast ? 0.f : params.showDuration);
    // Cleared before Closed is raised, so a handler that asks Shown() gets false.
    shown = false;
    _closed.Notify();
    if (auto* zone = params.closeZoneView.Get()) zone->Activate(false);
}

void BasePopup::ShowWithoutAwait() { Show(DestroyCancellationToken()).Detach(); }

void BasePopup::SetUp() {
    if (params.hideOnStart) Close(true);
    // The handlers call the virtual Close(), so a subclass's effects run too; the fast close above
    // bypasses them.
    if (auto* exit = params.exitButton.Get()) exitClick = exit->NotifyClicked().Subscribe([this] { Close(); });
    if (auto* zone = params.closeZoneView.Get()) {
        zoneClick = zone->OnClick().Subscribe([this] { Close(); });
        zone->Activate(false);
    }
}

void BasePopup::OnDestroy() {
    exitClick.Dispose();
    zoneClick.Dispose();
}

} // namespace UI::Popups
