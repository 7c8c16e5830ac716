/*
 * An interface for explicit cleanup through Dispose; the virtual destructor permits deletion
 * through it.
 */
#pragma once

namespace System {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace System
