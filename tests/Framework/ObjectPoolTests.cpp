/*
 * Exercises a pool that lends objects through handles, makes new ones with a factory when nothing
 * is cached, and reuses the last one returned first. Items and the pool's callback write to one
 * log, so a test can compare the whole sequence of hooks. The other tests cover a second return, a
 * pool disposed or destroyed while objects are lent, objects it did not make, and factories or
 * hooks that throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/ObjectPooling/ObjectPool.h"

using namespace Tolvix::Framework::ObjectPooling;

namespace {
struct Item : IPoolCacheable {
    int id;
    std::vector<std::string>* log;
    Item(int id, std::vector<std::string>* log) : id(id), log(log) {}
    void OnGetFromPool() override { log->push_back("get" + std::to_string(id)); }
    void OnReturnToCachedInPool() override { log->push_back("return" + std::to_string(id)); }
    void Dispose() override { log->push_back("dispose" + std::to_string(id)); }
};

struct ObjectPoolTest : ::testing::Test {
    // The log and the counter are declared before the pool, so they exist when it is built and are
    // destroyed after it. Its two functions reach them through the fixture.
    std::vector<std::string> log;
    int made = 0;
    // The first function makes an item, numbered from 1. The second runs at each hand-out, cached
    // or new, after the item's own OnGetFromPool.
    ObjectPool<Item> pool{
        [this] { return std::make_shared<Item>(++made, &log); },
        [this](const std::shared_ptr<Item>& item) { log.push_back("callback" + std::to_string(item->id)); }};
};
} // namespace

TEST_F(ObjectPoolTest, LastReturnedIsHandedOutFirstAndHooksRunInOrder) {
    auto a = pool.GetNewOrCached(), b = pool.GetNewOrCached(), c = pool.GetNewOrCached();
    EXPECT_EQ(made, 3);
    a.ReturnToCached();
    b.ReturnToCached();
    c.ReturnToCached();
    // The temporary handle dies here without giving its item back. Otherwise the next call would
    // yield 3 again instead of 2.
    EXPECT_EQ(pool.GetNewOrCached().Value()->id, 3);
    EXPECT_EQ(pool.GetNewOrCached().Value()->id, 2);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"get1", "callback1", "get2", "callback2", "get3", "callback3", "return1",
                                             "return2", "return3", "get3", "callback3", "get2", "callback2"}));
}

TEST_F(ObjectPoolTest, HandleGivesBackOnceAndTheReturnTestComesFirst) {
    auto a = pool.GetNewOrCached();
    a.ReturnToCached();
    EXPECT_THROW(a.ReturnToCached(), Exceptions::AlreadyReturnedToCacheException);
    pool.Dispose();
    // This handle was returned and its pool is disposed, so both errors apply. The return is
    // tested first and decides which one is thrown.
    EXPECT_THROW((void)a.Value(), Exceptions::AlreadyReturnedToCacheException);
    try {
        (void)a.Value();
    } catch (const Exceptions::ObjectPoolException& e) {
        EXPECT_EQ(e.TypeName(), "Tolvix.Framework.ObjectPooling.Exceptions.AlreadyReturnedToCacheException");
        EXPECT_EQ(std::string(e.what()), "Exception of type "
                                         "'Tolvix.Framework.ObjectPooling.Exceptions.AlreadyReturnedToCacheException' "
                                         "was thrown.");
    }
}

TEST_F(ObjectPoolTest, DisposedPoolStillHandsOutButItsHandlesRefuse) {
    auto lent = pool.GetNewOrCached();
    pool.Dispose();
    EXPECT_TRUE(pool.IsDisposed());
    // A disposed pool still runs its factory, hence made is 2, but the handle then refuses both
    // its value and its return.
    auto late = pool.GetNewOrCached();
    EXPECT_EQ(made, 2);
    for (auto* handle : {&lent, &late}) {
        try {
            (void)handle->Value();
            FAIL();
        } catch (const System::ObjectDisposedException& e) { EXPECT_EQ(std::string(e.what()), "Object pool disposed"); }
        EXPECT_THROW(handle->ReturnToCached(), System::ObjectDisposedException);
    }
    // The refused return never reached the item's hook, and disposing the pool did not dispose the
    // item that was lent out.
    EXPECT_EQ(std::count(log.begin(), log.end(), "return1"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dispose1"), 0);
}

TEST_F(ObjectPoolTest, ForeignObjectsAreRefusedUntouchedAndAHandleOutlivingItsPoolRefuses) {
    auto stranger = std::make_shared<Item>(99, &log);
    // The check on origin comes before OnReturnToCachedInPool, so the stranger's hook does not
    // run.
    EXPECT_THROW(pool.ReturnToPoolAndCache(stranger), Exceptions::NotPrecentedInCurrentPoolException);
    EXPECT_TRUE(log.empty());

    auto shortLived = std::make_unique<ObjectPool<Item>>([this] { return std::make_shared<Item>(++made, &log); });
    auto handle = shortLived->GetNewOrCached();
    // The handle outlives the pool and must notice this by itself. It reports the same exception
    // type as for a disposed pool.
    shortLived.reset();
    EXPECT_THROW((void)handle.Value(), System::ObjectDisposedException);
}

TEST_F(ObjectPoolTest, FactoryFailureReachesTheCaller) {
    // The return type is spelled out because a body that only throws would be deduced as void.
    ObjectPool<Item> failing([]() -> std::shared_ptr<Item> { throw System::InvalidOperationException("no more"); });
    EXPECT_THROW((void)failing.GetNewOrCached(), System::InvalidOperationException);
}

TEST_F(ObjectPoolTest, FailingHookLeavesTheMadeObjectKnownButNotCached) {
    struct Grumpy : Item {
        using Item::Item;
        void OnGetFromPool() override { throw System::InvalidOperationException("no"); }
    };
    // Keeps hold of the item from inside the factory, since the throwing hook means that no handle
    // comes back.
    std::shared_ptr<Item> made;
    ObjectPool<Item> grumpy([&] { return made = std::make_shared<Grumpy>(1, &log); });
    EXPECT_THROW((void)grumpy.GetNewOrCached(), System::InvalidOperationException);
    grumpy.ReturnToPoolAndCache(made); // the pool made it, so it takes it back
    EXPECT_EQ(log, (std::vector<std::string>{"return1"}));
}
