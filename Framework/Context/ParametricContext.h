#pragma once
#include <utility>

#include "Framework/Context/AbstractContext.h"

namespace Tolvix::Framework::Context {

// A record carrying one parameter block. A derived record lists Params among its members.
template <class TParams>
class ParametricContext : public AbstractContext {
public:
    TParams Params;

protected:
    explicit ParametricContext(TParams params) : Params(std::move(params)) {}
};

} // namespace Tolvix::Framework::Context
