#pragma once
// Reuses objects that are expensive to make. The last object put back is handed out first; the pool keeps
// every object it made for its whole life.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Common/System/Exception.h"
#include "Framework/ObjectPooling/Exceptions/ObjectPoolException.h"
#include "Framework/ObjectPooling/IObjectPool.h"
#include "Framework/ObjectPooling/PooledObject.h"

namespace Tolvix::Framework::ObjectPooling {

template <class T>
class ObjectPool : public IObjectPool<T> {
public:
    // `onPostProcessingGetNewOrCachedCallback` may be empty.
    ObjectPool(std::function<std::shared_ptr<T>()> provideNew,
               std::function<void(const std::shared_ptr<T>&)> onPostProcessingGetNewOrCachedCallback = nullptr)
        : _provideNew(std::move(provideNew)),
          _onPostProcessingGetNewOrCachedCallback(std::move(onPostProcessingGetNewOrCachedCallback)) {
        if (!_provideNew) throw System::ArgumentNullException("provideNew");
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    bool IsDisposed() const override { return _isDisposed; }

    PooledObject<T> GetNewOrCached() override {
        std::shared_ptr<T> item;
        if (!_cached.empty()) {
            item = std::move(_cached.back());
            _cached.pop_back();
        } else {
            item = _provideNew();
            if (!item) throw System::NullReferenceException();
            _allProvidedByPool.push_back(item);
        }
        item->OnGetFromPool();
        if (_onPostProcessingGetNewOrCachedCallback) _onPostProcessingGetNewOrCachedCallback(item);
        return PooledObject<T>(this, life, std::move(item));
    }

    // Accepts any object this pool made, also one already cached; the handle is the guarded way back.
    void ReturnToPoolAndCache(const std::shared_ptr<T>& poolObject) override {
        if (std::find(_allProvidedByPool.begin(), _allProvidedByPool.end(), poolObject) == _allProvidedByPool.end())
            throw Exceptions::NotPrecentedInCurrentPoolException();
        poolObject->OnReturnToCachedInPool();
        _cached.push_back(poolObject);
    }

    // Only marks the pool disposed: its objects are neither disposed nor released.
    void Dispose() override { _isDisposed = true; }

private:
    std::function<std::shared_ptr<T>()> _provideNew;
    std::function<void(const std::shared_ptr<T>&)> _onPostProcessingGetNewOrCachedCallback;
    std::vector<std::shared_ptr<T>> _cached;
    std::vector<std::shared_ptr<T>> _allProvidedByPool;
    bool _isDisposed = false;
    std::shared_ptr<void> life = std::make_shared<char>();
};

} // namespace Tolvix::Framework::ObjectPooling
