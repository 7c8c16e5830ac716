/*
 * Declares the contract between a pool and the handles it lends out.
 */
#pragma once
#include <memory>
#include <type_traits>

#include "Common/System/IDisposable.h"
#include "Framework/ObjectPooling/IPoolCacheable.h"

namespace Tolvix::Framework::ObjectPooling {

// Only declared here, since PooledObject.h includes this header; callers of GetNewOrCached need
// the full type.
template <class T>
class PooledObject;

template <class T>
class IObjectPool : public System::IDisposable {
    static_assert(std::is_base_of_v<IPoolCacheable, T>);

public:
    virtual bool IsDisposed() const = 0;
    virtual PooledObject<T> GetNewOrCached() = 0;
    virtual void ReturnToPoolAndCache(const std::shared_ptr<T>& poolObject) = 0;
};

} // namespace Tolvix::Framework::ObjectPooling
