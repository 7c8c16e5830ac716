/*
 * Holds a shared, read-only context fixed at construction; a null one is accepted there and raises
 * NoContextException only when Ctx reads it.
 */
#pragma once
// A context holder without parent or disposal.
#include <memory>
#include <utility>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Exceptions/NoContextException.h"

namespace Tolvix::Framework::Entities {

template <class TContext>
class Entity : public Context::IContextful {
    static_assert(std::is_base_of_v<Context::AbstractContext, TContext>);

public:
    bool HasContext() const override { return _context != nullptr; }

protected:
    explicit Entity(std::shared_ptr<const TContext> context) : _context(std::move(context)) {}

    const TContext& Ctx() const {
        if (!_context) throw Exceptions::NoContextException(*this);
        return *_context;
    }

private:
    // The const pointer means the context cannot be replaced later, and it also makes entities
    // non-assignable.
    const std::shared_ptr<const TContext> _context;
};

} // namespace Tolvix::Framework::Entities
