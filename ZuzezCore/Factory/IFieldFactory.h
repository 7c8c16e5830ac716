/*
 * Hands out fight fields through an abstract interface, so callers depend on no concrete field
 * class.
 */
#pragma once
#include <memory>

#include "ZuzezCore/IFightField.h"

namespace ZuzezCore::Factory {

class IFieldFactory {
public:
    virtual ~IFieldFactory() = default;
    virtual std::shared_ptr<IFightField> Create() const = 0;
};

} // namespace ZuzezCore::Factory
