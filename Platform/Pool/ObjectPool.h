#pragma once
// The engine's generic object pool: objects made by a creator, handed out and taken back with callbacks, kept
// for reuse up to a maximum (beyond it a returned object is destroyed). T is a cheap handle (a pointer, a
// Ref, a shared_ptr). Main thread only. The node framework's own pool (Framework/) is a different thing.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "Common/System/Exception.h"

namespace Platform::Pool {

template <class T>
class ObjectPool {
public:
    using Create = std::function<T()>;
    using Action = std::function<void(T&)>;

    // `onGet` runs on every object handed out, `onRelease` on every one taken back, `onDestroy` on one taken
    // back while the pool already keeps `maxSize` (and on every kept one at Clear()). `collectionCheck`
    // refuses an object that is returned while it is already in the pool. `defaultCapacity` is room made
    // at once; nothing is created before the first Get().
    explicit ObjectPool(Create create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
                        bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : create(std::move(create)), onGet(std::move(onGet)), onRelease(std::move(onRelease)),
          onDestroy(std::move(onDestroy)), collectionCheck(collectionCheck), maxSize(maxSize) {
        if (!this->create) throw System::ArgumentNullException("Value cannot be null. (Parameter 'createFunc')");
        if (maxSize <= 0) throw System::ArgumentException("Max Size must be greater than 0");
        inactive.reserve(static_cast<std::size_t>(std::clamp(defaultCapacity, 0, maxSize)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T element;
        if (inactive.empty()) {
            element = create();
            ++countAll;
        } else {
            element = std::move(inactive.back());
            inactive.pop_back();
        }
        if (onGet) onGet(element);
        return element;
    }

    void Release(T element) {
        if (collectionCheck && std::find(inactive.begin(), inactive.end(), element) != inactive.end())
            throw System::InvalidOperationException(
                "Trying to release an object that has already been released to the pool.");
        if (onRelease) onRelease(element);
        if (static_cast<int>(inactive.size()) < maxSize) {
            inactive.push_back(std::move(element));
        } else {
            --countAll;
            if (onDestroy) onDestroy(element);
        }
    }

    // Destroys the kept objects; those handed out are forgotten by the pool.
    void Clear() {
        auto kept = std::move(inactive);
        inactive.clear();
        if (onDestroy)
            for (auto& element : kept)
                onDestroy(element);
        countAll = 0;
    }

    int CountAll() const noexcept { return countAll; }
    int CountInactive() const noexcept { return static_cast<int>(inactive.size()); }
    int CountActive() const noexcept { return countAll - CountInactive(); }

private:
    Create create;
    Action onGet, onRelease, onDestroy;
    bool collectionCheck;
    int maxSize;
    int countAll = 0;
    std::vector<T> inactive;
};

} // namespace Platform::Pool
