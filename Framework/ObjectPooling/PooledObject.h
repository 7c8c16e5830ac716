#pragma once
// One lending of one pooled object: read it through Value, give it back once with ReturnToCached.
#include <memory>
#include <utility>

#include "Common/System/Exception.h"
#include "Framework/ObjectPooling/Exceptions/ObjectPoolException.h"
#include "Framework/ObjectPooling/IObjectPool.h"

namespace Tolvix::Framework::ObjectPooling {

template <class T>
class PooledObject {
public:
    // `poolLife` expires with the pool; a handle that outlives its pool behaves as one of a disposed pool.
    PooledObject(IObjectPool<T>* objectPool, std::weak_ptr<void> poolLife, std::shared_ptr<T> value)
        : _objectPool(objectPool), poolLife(std::move(poolLife)), _value(std::move(value)) {}

    const std::shared_ptr<T>& Value() const {
        Check();
        return _value;
    }

    void ReturnToCached() {
        Check();
        _isReturnedToCache = true;
        _objectPool->ReturnToPoolAndCache(_value);
    }

private:
    void Check() const {
        if (_isReturnedToCache) throw Exceptions::AlreadyReturnedToCacheException();
        if (poolLife.expired() || _objectPool->IsDisposed())
            throw System::ObjectDisposedException("", "Object pool disposed");
    }

    IObjectPool<T>* _objectPool;
    std::weak_ptr<void> poolLife;
    std::shared_ptr<T> _value;
    bool _isReturnedToCache = false;
};

} // namespace Tolvix::Framework::ObjectPooling
