#pragma once
#include "Platform/Tasks/Task.h"
#include "Platform/Tweening/Tween.h"

namespace Tolvix::Framework::Utils {

class TweeningUtils {
public:
    // Checks within the call, then once per frame; completes once the tween is not playing (finished,
    // paused or killed). A null tween counts as finished.
    static Platform::Tasks::Task<void> AsyncWaitForCompletion(Platform::Tweening::TweenPtr tween);
};

} // namespace Tolvix::Framework::Utils
