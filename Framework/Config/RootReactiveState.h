#pragma once

namespace Tolvix::Framework::Config {

// Base of the reactive state a concrete root is given.
class RootReactiveState {
public:
    virtual ~RootReactiveState() = default;

protected:
    RootReactiveState() = default;
};

} // namespace Tolvix::Framework::Config
