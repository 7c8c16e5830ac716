#pragma once
#include <random>

namespace ZuzezCore::PlayerInput::Bot {

class IBotDelay {
public:
    virtual ~IBotDelay() = default;
    // The bot's thinking time in seconds.
    virtual float WaitThink() = 0;
};

// Thinking times drawn uniformly from a range.
class BotDelay final : public IBotDelay {
public:
    struct Range {
        float Min;
        float Max;
        // "min must not be greater than max"
        Range(float min, float max);
    };

    // Seeded with the millisecond part of the clock time.
    BotDelay(Range thinkDelayRange, Range delayBetweenThrowsRange);
    BotDelay(Range thinkDelayRange, Range delayBetweenThrowsRange, std::mt19937 random);

    // Min + (Max - Min) * r with r uniform in [0, 1).
    float WaitThink() override;

private:
    Range thinkDelayRange;
    [[maybe_unused]] Range delayBetweenThrowsRange;
    std::mt19937 random;
};

} // namespace ZuzezCore::PlayerInput::Bot
