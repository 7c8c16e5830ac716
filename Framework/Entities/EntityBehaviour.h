/*
 * Holds a context that arrives after construction and may be replaced; derived classes react in
 * ApplyContext and read it through Ctx, which throws while there is none.
 */
#pragma once
// A scene component that takes its context through SetContext.
#include <memory>
#include <utility>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Exceptions/NoContextException.h"
#include "Platform/Scene/Component.h"

namespace Tolvix::Framework::Entities {

template <class TContext>
class EntityBehaviour : public Platform::Component, public Context::IContextful {
    static_assert(std::is_base_of_v<Context::AbstractContext, TContext>);

public:
    bool HasContext() const override { return _context != nullptr; }

    // Stores `context`, then calls ApplyContext with it.
    void SetContext(std::shared_ptr<const TContext> context) {
        // Stored before the hook runs, so an override can already use Ctx. A null context is
        // stored too, and the hook then receives null.
        _context = std::move(context);
        ApplyContext(_context);
    }

protected:
    // Runs on each SetContext call, even with the same context, so overrides must cope with
    // repeats.
    virtual void ApplyContext(const std::shared_ptr<const TContext>& /*context*/) {}

    const TContext& Ctx() const {
        if (!_context) throw Exceptions::NoContextException(*this);
        return *_context;
    }

private:
    std::shared_ptr<const TContext> _context;
};

} // namespace Tolvix::Framework::Entities
