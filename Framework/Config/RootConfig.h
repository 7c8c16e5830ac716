#pragma once

namespace Tolvix::Framework::Config {

// Base of the configuration asset a concrete root is given.
class RootConfig {
public:
    virtual ~RootConfig() = default;

protected:
    RootConfig() = default;
};

} // namespace Tolvix::Framework::Config
