#pragma once
#include <vector>

#include "ZuzezCore/Cards/CardData.h"

namespace ZuzezCore::GameTable::Outstacks {

// The discard pile of a table, oldest first; it only grows.
class IOutStack {
public:
    virtual ~IOutStack() = default;
    virtual std::vector<CardData> Cards() const = 0;
    virtual void Add(const std::vector<CardData>& cards) = 0;
};

} // namespace ZuzezCore::GameTable::Outstacks
