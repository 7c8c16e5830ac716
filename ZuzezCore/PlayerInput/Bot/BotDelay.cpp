/*
 * Draws a bot's thinking time from a checked range, using a generator whose state moves on with
 * each call.
 */
#include "ZuzezCore/PlayerInput/Bot/BotDelay.h"

#include "Common/System/Exception.h"
#include "ZuzezCore/Cards/Deck.h"

namespace ZuzezCore::PlayerInput::Bot {

BotDelay::Range::Range(float min, float max) : Min(min), Max(max) {
    // Equal bounds are allowed and give a constant delay.
    if (min > max) throw System::ArgumentException("min must not be greater than max");
}

BotDelay::BotDelay(Range thinkDelayRange, Range delayBetweenThrowsRange)
    : BotDelay(thinkDelayRange, delayBetweenThrowsRange, std::mt19937(Deck::ClockSeed())) {}

BotDelay::BotDelay(Range thinkDelayRange, Range delayBetweenThrowsRange, std::mt19937 random)
    : thinkDelayRange(thinkDelayRange), delayBetweenThrowsRange(delayBetweenThrowsRange), random(std::move(random)) {}

float BotDelay::WaitThink() {
    // 24 random bits make a float in [0, 1) that never rounds up to 1.
    const float r = static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
    // For a range of 1 to 3, a draw of 0x80000000 shifts to 8388608, so r is 0.5 and the result is
    // 2.
    return thinkDelayRange.Min + (thinkDelayRange.Max - thinkDelayRange.Min) * r;
}

} // namespace ZuzezCore::PlayerInput::Bot
