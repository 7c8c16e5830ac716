/*
 * Waits for a tween by polling its playing state, so a paused tween ends the wait as well.
 */
#include "Framework/Utils/TweeningUtils.h"

#include "Platform/Tasks/Awaitables.h"

namespace Tolvix::Framework::Utils {

Platform::Tasks::Task<void> TweeningUtils::AsyncWaitForCompletion(Platform::Tweening::TweenPtr tween) {
    auto done = [tween] { return !tween || !tween->IsPlaying(); };
    co_await Platform::Tasks::WaitUntil(done);
}

} // namespace Tolvix::Framework::Utils
