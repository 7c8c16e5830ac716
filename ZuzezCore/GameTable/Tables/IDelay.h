/*
 * Supplies the wait before a queued bout start, read once for each job scheduled.
 */
#pragma once
namespace ZuzezCore::GameTable::Tables {

class IDelay {
public:
    virtual ~IDelay() = default;
    // Seconds.
    virtual float Value() const = 0;
};

} // namespace ZuzezCore::GameTable::Tables
