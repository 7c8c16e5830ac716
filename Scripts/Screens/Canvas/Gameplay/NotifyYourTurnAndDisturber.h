/*
 * Declares the reminder node with its context and tunable parameters. The context supplies the
 * outputs (sound, toast, button) and a function that finds my seat view, while the node itself
 * keeps the user's current settings and the cancellation source of the running wait. StartDelayed
 * begins a chain that renews itself, so one call is enough until Stop, disposal or a failed check
 * ends it.
 */
#pragma once
// Nudges me when I let a move wait: after a delay it vibrates, plays the reminder sound, makes the
// pass/take button pulse and shows "Ваш Ход", then waits again. Started and stopped only by the view logic's
// move handlers.
#include <memory>
#include <optional>
#include <string>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/RecordMembers.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "ZuzezCore/Logging/ILogger.h"

namespace Gameplay::TableViewPlayer {
class MeTablePlayerView;
}

namespace Gameplay {

struct NotifyYourTurnAndDisturberParams {
    // Applies before every nudge, not just the first, as each cycle reads it anew.
    float _delayForStartPulsing = 5;
    std::string _disturbMessage = "Ваш Ход";
    // May be null; the reminder is then silent.
    std::shared_ptr<Platform::Audio::AudioClip> _disturbAudio;
    // Clips compare by pointer, so two separately loaded copies of one sound count as different.
    bool operator==(const NotifyYourTurnAndDisturberParams&) const = default;
};
// A fixed label: the delay, message and clip do not appear in the text.
inline std::string ToString(const NotifyYourTurnAndDisturberParams&) { return "Params"; }

// The sound source, the toast and the pass button live longer than the game.
struct NotifyYourTurnAndDisturberContext final : Tolvix::Framework::Context::Record<NotifyYourTurnAndDisturberContext> {
    // This and the popup may be null; the sound or the message is then skipped.
    Platform::Audio::AudioSource* AudioSource;
    ::UI::Popups::INotifyPopup* NotifyPopup;
    // Looked up through the reference at each use, and skipped when it gives null.
    Platform::Ref<Screens::Canvas::Gameplay::UI::PassButtonView> PassButton;
    // Called after each wait and not kept, so the checks use the seat view of that moment. An
    // empty function or a null result ends the cycle without a nudge.
    GameplayAdapter::Func<TableViewPlayer::MeTablePlayerView*()> GetMeTablePlayer;
    NotifyYourTurnAndDisturberParams Params;

    NotifyYourTurnAndDisturberContext(Platform::Audio::AudioSource* audioSource,
                                      ::UI::Popups::INotifyPopup* notifyPopup,
                                      Platform::Ref<Screens::Canvas::Gameplay::UI::PassButtonView> passButton,
                                      GameplayAdapter::Func<TableViewPlayer::MeTablePlayerView*()> getMeTablePlayer,
                                      NotifyYourTurnAndDisturberParams params)
        : AudioSource(audioSource), NotifyPopup(notifyPopup), PassButton(std::move(passButton)),
          GetMeTablePlayer(std::move(getMeTablePlayer)), Params(std::move(params)) {}
    ZUZEZ_RECORD("Context", AudioSource, NotifyPopup, PassButton, GetMeTablePlayer, Params)
};

// Must be owned by a shared_ptr: StartDelayed passes weak_from_this(), and without an owner that
// is empty, so the cycle would end at once.
class NotifyYourTurnAndDisturber final : public Tolvix::Framework::Nodes::Node<NotifyYourTurnAndDisturberContext>,
                                         public ZuzezCore::Logging::Logger::ILogTaggable,
                                         public std::enable_shared_from_this<NotifyYourTurnAndDisturber> {
public:
    using Context = NotifyYourTurnAndDisturberContext;
    using Params = NotifyYourTurnAndDisturberParams;

    ZUZEZ_CONTEXTFUL_NAME("Gameplay.NotifyYourTurnAndDisturber")
    std::string Tag() const override { return "NotifyYourTurnAndDisturber"; }

    // One cycle, not awaited.
    void StartDelayed();
    // Ends the pulsing and cancels the pending wait; with no wait pending it still turns the pulse
    // off.
    void Stop();
    void RestartCycle();
    // Does nothing while the user's Vibration flag is off.
    void TryVibrate();
    // Needs the Volume flag, a source and a clip together.
    void TryPlaySound();

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;
    // Ends the subscription and the wait but, unlike Stop, leaves the button alone.
    void OnDispose() override;

private:
    // Static with a weak pointer, so a waiting cycle does not keep the node alive.
    static Platform::Tasks::Task<void> Cycle(std::weak_ptr<NotifyYourTurnAndDisturber> self);

    // Set when a cycle starts; cleared by Stop, by OnDispose, or by the cycle just before it
    // starts the next one.
    std::optional<Platform::Tasks::CancellationTokenSource> _cancellationTokenSource;
    System::Subscription _subscription;
    // Everything counts as enabled until the subscription delivers a value.
    Popups::Setting _setting = Popups::Setting::All;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::NotifyYourTurnAndDisturber, "Gameplay.NotifyYourTurnAndDisturber");
ZUZEZ_TYPE_NAME(Platform::Audio::AudioSource, "AudioSource");
