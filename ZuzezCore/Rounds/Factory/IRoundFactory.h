#pragma once
#include <memory>

#include "ZuzezCore/GameTable/Round/IRound.h"

namespace ZuzezCore::Rounds::Factory {

class IRoundFactory {
public:
    virtual ~IRoundFactory() = default;
    // Deals and returns the first bout.
    virtual std::shared_ptr<GameTable::Round::IRound> Create() = 0;
    // Refills and returns the bout after `previous`, which has been finished.
    virtual std::shared_ptr<GameTable::Round::IRound> CreateFromPrevious(const GameTable::Round::IRound& previous) = 0;
};

} // namespace ZuzezCore::Rounds::Factory
