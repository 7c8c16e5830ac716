#pragma once
// The bots' timing, two ranges of seconds kept in the stored settings and offered as reactive ranges. The
// four numbers are the defaults; once a value is stored under its key, the stored value wins.
#include <memory>
#include <string>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Scripts/Data/FloatRange.h"

namespace Bots {

class BotConfigDelayment {
public:
    using Range = Platform::Reactive::ReactiveProperty<Data::FloatRange>;

    float _minThinkBotDelay = 2;
    float _maxThinkBotDelay = 5;
    float _minBotDelayBetweenThrows = 0.05f;
    float _maxBotDelayBetweenThrows = 0.1f;

    // Made on the first read from the stored settings, the same object afterwards. Every new value is
    // written back at once (the current one too, on the first read). A stored pair that is not finite,
    // negative, or with its minimum above its maximum gives the defaults, with one warning.
    const std::shared_ptr<Range>& BotThinkDelayRange();
    const std::shared_ptr<Range>& BotDelayBetweenThrows();

private:
    struct Stored {
        std::shared_ptr<Range> range;
        System::Subscription writer;
    };
    static void Make(Stored& stored, const std::string& minKey, const std::string& maxKey, float min, float max);

    Stored _botThinkDelayRange;
    Stored _botDelayBetweenThrows;
};

} // namespace Bots
