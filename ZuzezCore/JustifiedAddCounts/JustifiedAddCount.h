#pragma once

namespace ZuzezCore::JustifiedAddCounts {

class IJustifiedAddCount {
public:
    virtual ~IJustifiedAddCount() = default;
};

// Kept by the table; nothing reads it.
class JustifiedAddCount final : public IJustifiedAddCount {
public:
    JustifiedAddCount(int maxCount, int minCount) : maxCount(maxCount), minCount(minCount) {}

private:
    [[maybe_unused]] int maxCount;
    [[maybe_unused]] int minCount;
};

} // namespace ZuzezCore::JustifiedAddCounts
