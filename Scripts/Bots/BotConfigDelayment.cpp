/*
 * Builds each timing range on first request and keeps the stored settings in step with it. An
 * accessor calls Make once; Make reads and checks the pair, wraps it in a reactive range and
 * subscribes a writer that saves its values.
 */
#include "Scripts/Bots/BotConfigDelayment.h"

#include <cmath>

#include "Platform/Log/Debug.h"
#include "Platform/Storage/Settings.h"

namespace Bots {

namespace {
bool Usable(float min, float max) { return std::isfinite(min) && std::isfinite(max) && min >= 0 && min <= max; }
} // namespace

const std::shared_ptr<BotConfigDelayment::Range>& BotConfigDelayment::BotThinkDelayRange() {
    if (!_botThinkDelayRange.range)
        Make(_botThinkDelayRange, "_minThinkBotDelay", "_maxThinkBotDelay", _minThinkBotDelay, _maxThinkBotDelay);
    return _botThinkDelayRange.range;
}

const std::shared_ptr<BotConfigDelayment::Range>& BotConfigDelayment::BotDelayBetweenThrows() {
    if (!_botDelayBetweenThrows.range)
        Make(_botDelayBetweenThrows, "_minBotDelayBetweenThrows", "_maxBotDelayBetweenThrows",
             _minBotDelayBetweenThrows, _maxBotDelayBetweenThrows);
    return _botDelayBetweenThrows.range;
}

void BotConfigDelayment::Make(Stored& stored, const std::string& minKey, const std::string& maxKey, float min,
                              float max) {
    auto& settings = Platform::Storage::Settings::Instance();
    // Each key falls back on its own default, so a half-stored pair can clash: a stored think
    // minimum of 6 with the default maximum 5 is rejected, and the range becomes 2 to 5.
    Data::FloatRange value{settings.GetFloat(minKey, min), settings.GetFloat(maxKey, max)};
    if (!Usable(value.Min, value.Max)) {
        // Stored values are outside input: a bad pair must not block every game against bots.
        Platform::Debug::LogWarning("Stored bot timing " + minKey + ", " + maxKey + " is unusable (" +
                                    value.ToString() + "), the defaults are used");
        value = {min, max};
    }
    stored.range = std::make_shared<Range>(value);
    // Subscribing writes the current pair at once, so defaults replace rejected stored values. The
    // keys are copied because the lambda outlives the parameters.
    stored.writer = stored.range->Subscribe([minKey, maxKey](const Data::FloatRange& range) {
        auto& s = Platform::Storage::Settings::Instance();
        s.SetFloat(minKey, range.Min);
        s.SetFloat(maxKey, range.Max);
    });
}

} // namespace Bots
