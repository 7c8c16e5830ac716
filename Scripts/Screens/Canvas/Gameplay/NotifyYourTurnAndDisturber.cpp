/*
 * Runs the reminder as a chain of cycles: each waits, checks that a nudge still makes sense, gives
 * it and starts the next. Stop and OnDispose break the chain by cancelling the token that the
 * current wait holds. Between steps a cycle has just a weak pointer to the node, so the node can
 * go away during a wait.
 */
#include "Scripts/Screens/Canvas/Gameplay/NotifyYourTurnAndDisturber.h"

#include "Common/System/Console.h"
#include "Framework/Utils/CancellationUtils.h"
#include "Platform/Log/Debug.h"
#include "Platform/Services/Haptics.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"

namespace Gameplay {

void NotifyYourTurnAndDisturber::ApplyContext(const std::shared_ptr<const Context>&) {
    // The callback captures this, so the subscription must end with the node; OnDispose sees to
    // that.
    _subscription = Popups::PopupSettings::Settings().Subscribe([this](Popups::Setting s) { _setting = s; });
}

void NotifyYourTurnAndDisturber::StartDelayed() { Cycle(weak_from_this()).Detach(); }

void NotifyYourTurnAndDisturber::Stop() {
    Platform::Debug::Log(Tag() + " pulsing has been stopped");
    if (auto* button = Ctx().PassButton.Get()) button->Pulse(false);
    if (_cancellationTokenSource) {
        // Cancel comes before the reset, because the waiting cycle learns of the stop through its
        // token.
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
}

void NotifyYourTurnAndDisturber::RestartCycle() {
    Platform::Debug::Log(Tag() + " pulsing restart cycle");
    // Stop has to come first: it cancels the old wait through the source that the new cycle is
    // about to replace.
    Stop();
    StartDelayed();
}

void NotifyYourTurnAndDisturber::TryVibrate() {
    if (Popups::HasFlag(_setting, Popups::Setting::Vibration)) Platform::Services::IHaptics::Current().LightImpact();
}

void NotifyYourTurnAndDisturber::TryPlaySound() {
    const auto& ctx = Ctx();
    if (Popups::HasFlag(_setting, Popups::Setting::Volume) && ctx.AudioSource && ctx.Params._disturbAudio)
        ctx.AudioSource->PlayOneShot(ctx.Params._disturbAudio);
}

void NotifyYourTurnAndDisturber::OnDispose() {
    _subscription.Dispose();
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
}

Platform::Tasks::Task<void> NotifyYourTurnAndDisturber::Cycle(std::weak_ptr<NotifyYourTurnAndDisturber> self) {
    auto node = self.lock();
    if (!node || node->IsDisposed()) co_return;
    Platform::Debug::Log(node->Tag() + " start delayed");
    node->_cancellationTokenSource.emplace();
    auto token = node->_cancellationTokenSource->Token();
    const float delay = node->Ctx().Params._delayForStartPulsing;
    // The strong pointer is dropped for the wait, which is why the delay and token were copied out
    // above.
    node.reset();
    try {
        // Cancellation ends the cycle quietly; other errors are printed and passed on.
        co_await Tolvix::Framework::Utils::CancellationUtils::Await(delay, token);
    } catch (const System::OperationCanceledException&) { co_return; } catch (const std::exception& e) {
        System::Console::WriteLine(e.what());
        throw;
    }
    // The node may have been destroyed or disposed during the wait, so both are checked again.
    node = self.lock();
    if (!node || node->IsDisposed()) co_return;
    // Covers a cancel that arrived without the wait throwing.
    if (token.IsCancellationRequested()) {
        Platform::Debug::Log(node->Tag() + " delaying has been canceled");
        co_return;
    }
    Platform::Debug::Log(node->Tag() + " start pulsing");
    const auto& ctx = node->Ctx();
    auto* me = ctx.GetMeTablePlayer ? ctx.GetMeTablePlayer() : nullptr;
    if (!me) co_return;
    // A phrase counts only while the bubble shows it: a hidden bubble keeps its last phrase.
    const auto phrase = me->CurrentSayPhrase();
    const bool shown = me->bubbleImage && me->bubbleImage->Data().IsShown;
    // Returning here also skips StartDelayed, so the reminders cease until a new start.
    if ((shown && phrase && (*phrase == 254 || *phrase == 255)) || me->CardCount() == 0) co_return;
    node->TryVibrate();
    node->TryPlaySound();
    if (auto* button = ctx.PassButton.Get(); button && button->IsShown()) button->Pulse(true);
    if (ctx.NotifyPopup) ctx.NotifyPopup->Notify(ctx.Params._disturbMessage);
    // This wait is over, so its source is dropped without a cancel; the next cycle makes its own.
    node->_cancellationTokenSource.reset();
    node->StartDelayed();
}

} // namespace Gameplay
